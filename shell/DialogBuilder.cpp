#include "shell/DialogBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <cmath>
#include <limits>
#include <vector>

#include "shell/ComboBox.h"
#include "shell/Icons.h"
#include "shell/OwnerDrawButton.h"
#include "shell/PathStatic.h"
#include "shell/QtText.h"
#include "shell/TreeLineStyle.h"

namespace {

constexpr const char* kControlIdProperty = "kvControlId";
constexpr const char* kPictureProperty = "kvPicture";
constexpr int kClientEdgeWidth = 2;
// The header's precision that measures every row.
constexpr int kAllRows = -1;

// Multiplies and divides with rounding half away from zero, so that the templates' sizes come out as
// they were designed.
int MulDiv(int value, int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

QString ControlText(const ControlTemplate& control) {
    return kv::ToQString(control.text);
}

bool Has(const ControlTemplate& control, unsigned style) {
    return (control.style & style) != 0;
}

QWidget* CreateEtchedLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    return line;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent) {
    if (Has(control, CS_ETCHED_HORZ))
        return CreateEtchedLine(parent);
    if (Has(control, CS_PATH_ELLIPSIS)) {
        auto* path = new CPathStatic(parent);
        path->setText(ControlText(control));
        return path;
    }
    auto* label = new QLabel(ControlText(control), parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment alignment = Qt::AlignLeft;
    if (Has(control, CS_CENTER))
        alignment = Qt::AlignHCenter;
    else if (Has(control, CS_RIGHT))
        alignment = Qt::AlignRight;
    if (Has(control, CS_CENTER_VERTICAL)) {
        alignment |= Qt::AlignVCenter;
    } else {
        alignment |= Qt::AlignTop;
        label->setWordWrap(true);
    }
    label->setAlignment(alignment);
    if (Has(control, CS_SUNKEN))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    else if (Has(control, CS_BORDER))
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

void SetFrame(QFrame* frame, const ControlTemplate& control) {
    if (!Has(control, CS_BORDER))
        frame->setFrameShape(QFrame::NoFrame);
}

// Every key that starts a new line in a multi-line edit starts the one line break the texts know:
// Shift+Enter would otherwise put a line separator character into the text, which is a line break on
// the screen only.
class LineBreakFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::InsertLineSeparator)) {
                QKeyEvent enter(QEvent::KeyPress, key->key(), key->modifiers() & Qt::KeypadModifier,
                                key->text());
                QCoreApplication::sendEvent(watched, &enter);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Enter starts a new line, as every multi-line edit that the user types into asks for, while Tab moves
// the focus on, as it does between all the other controls of a dialog.
QWidget* CreateMultiLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QPlainTextEdit(ControlText(control), parent);
    edit->installEventFilter(new LineBreakFilter(edit));
    edit->setReadOnly(Has(control, CS_READONLY));
    edit->setTabChangesFocus(true);
    edit->setVerticalScrollBarPolicy(Has(control, CS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Has(control, CS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    const bool scrollsSideways = Has(control, CS_HSCROLL) || Has(control, CS_AUTO_HSCROLL);
    edit->setLineWrapMode(scrollsSideways ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    SetFrame(edit, control);
    return edit;
}

// Keeps typed characters other than digits out of an edit; text set by the program or pasted still
// goes in, so a negative value can be shown and kept.
class DigitsOnlyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent*>(event)->text();
            if (typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isDigit())
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    if (Has(control, CS_MULTILINE))
        return CreateMultiLineEdit(control, parent);
    auto* edit = new QLineEdit(parent);
    // A text of any length is shown whole: one cut to the default limit would be written back cut.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(ControlText(control));
    edit->setFrame(Has(control, CS_BORDER));
    edit->setReadOnly(Has(control, CS_READONLY));
    if (Has(control, CS_RIGHT))
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (Has(control, CS_NUMBER))
        edit->installEventFilter(new DigitsOnlyFilter(edit));
    return edit;
}

// Every push button takes Enter while it has the focus; the default button is the one that takes it
// when the focus is elsewhere.
QWidget* CreatePushButton(const ControlTemplate& control, QWidget* parent, bool isDefault) {
    auto* button = new QPushButton(ControlText(control), parent);
    button->setAutoDefault(true);
    button->setDefault(isDefault);
    return button;
}

QWidget* CreateIcon(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    SetIconPicture(label, ControlText(control));
    return label;
}

// Editable or not, sorted or not, and the items the template lists, on the standard box or on one of
// the dialog's own kinds of it.
void ApplyComboTemplate(QWidget* widget, const ControlTemplate& control) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo)
        return;
    combo->setEditable(!Has(control, CS_DROPDOWN_LIST));
    auto* ours = qobject_cast<CComboBox*>(combo);
    if (ours)
        ours->SetSorted(Has(control, CS_SORT));
    const QString items = ControlText(control);
    if (items.isEmpty())
        return;
    for (const QString& item : items.split(QLatin1Char('\n'))) {
        if (ours)
            ours->AddString(item);
        else
            combo->addItem(item);
    }
    combo->setCurrentIndex(-1);
}

// "&&" stands for an ampersand; a lone "&" only marks the letter after it.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

// The templates were measured with a narrower font than the desktop's; a label of one line that its
// text outgrows widens to the text instead of wrapping it out of sight.
void FitOneLineLabel(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !label->pixmap().isNull() || label->text().isEmpty())
        return;
    const QFontMetrics metrics(label->font());
    if (label->height() >= 2 * metrics.height())
        return;
    const int needed = metrics.horizontalAdvance(WithoutMnemonic(label->text())) + 1;
    if (needed <= label->width())
        return;
    label->setWordWrap(false);
    label->resize(needed, label->height());
}

bool TakesFocus(ControlKind kind) {
    switch (kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
        case ControlKind::ProgressBar:
        case ControlKind::OwnerDrawButton:
            return false;
        default:
            return true;
    }
}

// A label's marked letter moves the focus to the control that follows it in the template, as Alt and
// that letter do on the platform the templates were drawn for. A label with nothing after it to take
// the focus shows its text without the marks.
void ConnectMnemonics(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets) {
    const auto& controls = dialogTemplate.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(widgets[i]);
        if (controls[i].kind != ControlKind::Static || !label || !label->text().contains(QLatin1Char('&')))
            continue;
        QWidget* buddy = nullptr;
        for (std::size_t next = i + 1; next < controls.size() && !buddy; ++next) {
            if (TakesFocus(controls[next].kind))
                buddy = widgets[next];
        }
        if (buddy)
            label->setBuddy(buddy);
        else
            label->setText(WithoutMnemonic(label->text()));
    }
}

QWidget* CreateTreeView(const ControlTemplate& control, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    SetUpTreeView(*tree, control);
    return tree;
}

QWidget* CreateListView(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    SetUpListView(*list, control);
    return list;
}

QWidget* CreateProgressBar(QWidget* parent) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    bar->setRange(0, 100);
    bar->setValue(0);
    return bar;
}

// A combo box's template height includes its dropped-down list; the closed box keeps its own height.
QRect ControlGeometry(const ControlTemplate& control, const QWidget& widget, const DialogUnits& units,
                      QPoint origin) {
    QRect geometry = units.ToPixels(control.x, control.y, control.width, control.height).translated(origin);
    if (control.kind == ControlKind::ComboBox)
        geometry.setHeight(widget.sizeHint().height());
    else if (control.kind == ControlKind::Icon && !widget.sizeHint().isEmpty())
        geometry.setSize(widget.sizeHint());
    return geometry;
}

void ApplyWindowStyle(QWidget& dialog, const DialogTemplate& dialogTemplate) {
    if (dialogTemplate.style & DS_CHILD)
        return;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (dialogTemplate.style & DS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (dialogTemplate.style & DS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate.style & DS_MINMAX_BOXES)
        flags |= Qt::WindowMinMaxButtonsHint;
    if (dialogTemplate.style & DS_MODAL_FRAME)
        flags |= Qt::Dialog;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(kv::ToQString(dialogTemplate.caption));
}

}  // namespace

DialogUnits DialogUnits::OfFont(const QFont& font) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QFontMetrics metrics(font);
    return {(metrics.horizontalAdvance(letters) / 26 + 1) / 2, metrics.height()};
}

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, baseX_, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, baseY_, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height)};
}

void SetUpTreeView(QTreeWidget& tree, const ControlTemplate& control) {
    tree.setColumnCount(1);
    tree.setHeaderHidden(true);
    tree.setRootIsDecorated(Has(control, CS_TREE_LINES));
    if (Has(control, CS_TREE_LINES)) {
        auto* style = new TreeLineStyle;
        style->setParent(&tree);
        tree.setStyle(style);
    }
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels wider than the tree scroll sideways instead of being cut: the column is as wide as the
    // widest label of all shown nodes, not only of those the header samples by default.
    if (Has(control, CS_HSCROLL)) {
        tree.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        tree.header()->setResizeContentsPrecision(kAllRows);
        tree.header()->setStretchLastSection(false);
        tree.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    }
    SetFrame(&tree, control);
}

void SetUpListView(QTreeWidget& list, const ControlTemplate& control) {
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setSelectionBehavior(QAbstractItemView::SelectRows);
    list.setSelectionMode(Has(control, CS_SINGLE_SELECTION) ? QAbstractItemView::SingleSelection
                                                            : QAbstractItemView::ExtendedSelection);
    // The columns keep the order the program gives them; the user may only change their widths.
    list.header()->setSectionsMovable(false);
    SetFrame(&list, control);
}

// The picture scaled to the standard icon size, which the control takes whatever the template says.
void SetIconPicture(QWidget* control, const QString& fileName) {
    constexpr int kIconSize = 32;
    auto* label = qobject_cast<QLabel*>(control);
    if (!label)
        return;
    const QPixmap picture(IconPath(fileName));
    if (picture.isNull()) {
        label->clear();
        label->setProperty(kPictureProperty, QString());
        return;
    }
    label->setPixmap(picture.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setProperty(kPictureProperty, fileName);
}

QString IconPicture(const QWidget* control) {
    return control ? control->property(kPictureProperty).toString() : QString();
}

QWidget* CreateStandardControl(const ControlTemplate& control, QWidget* parent) {
    switch (control.kind) {
        case ControlKind::Static:
            return CreateStatic(control, parent);
        case ControlKind::Edit:
            return CreateEdit(control, parent);
        case ControlKind::PushButton:
            return CreatePushButton(control, parent, false);
        case ControlKind::DefaultPushButton:
            return CreatePushButton(control, parent, true);
        case ControlKind::CheckBox:
            return new QCheckBox(ControlText(control), parent);
        case ControlKind::GroupBox:
            return new QGroupBox(ControlText(control), parent);
        case ControlKind::ComboBox:
            return new CComboBox(parent);
        case ControlKind::ListView:
            return CreateListView(control, parent);
        case ControlKind::TreeView:
            return CreateTreeView(control, parent);
        case ControlKind::ProgressBar:
            return CreateProgressBar(parent);
        case ControlKind::Icon:
            return CreateIcon(control, parent);
        case ControlKind::OwnerDrawButton:
            return new COwnerDrawButton(ControlText(control), parent);
    }
    return new QWidget(parent);
}

DialogUnits BuildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate,
                        const ControlFactory& factory) {
    ApplyWindowStyle(dialog, dialogTemplate);
    if (dialogTemplate.style & DS_CLIENT_EDGE)
        dialog.setContentsMargins(kClientEdgeWidth, kClientEdgeWidth, kClientEdgeWidth, kClientEdgeWidth);
    const DialogUnits units = DialogUnits::OfFont(dialog.font());
    const QMargins margins = dialog.contentsMargins();
    dialog.resize(units.ToPixelsX(dialogTemplate.width) + margins.left() + margins.right(),
                  units.ToPixelsY(dialogTemplate.height) + margins.top() + margins.bottom());
    if (!(dialogTemplate.style & (DS_CHILD | DS_RESIZABLE)))
        dialog.setFixedSize(dialog.size());
    const QPoint origin(margins.left(), margins.top());
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = factory ? factory(control, &dialog) : nullptr;
        if (!widget)
            widget = CreateStandardControl(control, &dialog);
        ApplyComboTemplate(widget, control);
        SetControlId(widget, control.id);
        widget->setGeometry(ControlGeometry(control, *widget, units, origin));
        // A shortened path is meant to stay within its place.
        if (control.kind == ControlKind::Static && !Has(control, CS_PATH_ELLIPSIS))
            FitOneLineLabel(widget);
        widget->setEnabled(!Has(control, CS_DISABLED));
        if (Has(control, CS_HIDDEN))
            widget->hide();
        // Where controls overlap, the one earlier in the template lies on top.
        widget->lower();
        widgets.push_back(widget);
    }
    ConnectMnemonics(dialogTemplate, widgets);
    return units;
}

void CenterOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame(QPoint(), window.frameGeometry().size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void ShowAsTemplateSays(QWidget& window, const DialogTemplate& dialogTemplate) {
    if (!(dialogTemplate.style & DS_VISIBLE))
        return;
    window.show();
    if (dialogTemplate.style & DS_CENTERED)
        CenterOnScreen(window);
}

void SetControlId(QWidget* control, unsigned id) {
    control->setProperty(kControlIdProperty, id);
    if (id != IDC_STATIC)
        control->setObjectName(QStringLiteral("ctl%1").arg(id));
}

QWidget* FindControl(const QWidget* dialog, unsigned id) {
    if (!dialog || id == 0)
        return nullptr;
    for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ControlIdOf(child) == id)
            return child;
    }
    return nullptr;
}

unsigned ControlIdOf(const QWidget* control) {
    return control ? control->property(kControlIdProperty).toUInt() : 0;
}
