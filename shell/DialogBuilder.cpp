#include "shell/DialogBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVariant>
#include <QWidget>
#include <cmath>

#include "platform/qt/QtText.h"
#include "shell/OwnerDrawButton.h"
#include "shell/TreeLineStyle.h"

namespace {

constexpr const char* kControlIdProperty = "kvControlId";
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

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent) {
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

QWidget* CreateMultiLineEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new QPlainTextEdit(ControlText(control), parent);
    edit->setReadOnly(Has(control, CS_READONLY));
    edit->setVerticalScrollBarPolicy(Has(control, CS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                              : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Has(control, CS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(Has(control, CS_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    SetFrame(edit, control);
    return edit;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent) {
    if (Has(control, CS_MULTILINE))
        return CreateMultiLineEdit(control, parent);
    auto* edit = new QLineEdit(ControlText(control), parent);
    edit->setFrame(Has(control, CS_BORDER));
    edit->setReadOnly(Has(control, CS_READONLY));
    if (Has(control, CS_RIGHT))
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QWidget* CreatePushButton(const ControlTemplate& control, QWidget* parent, bool isDefault) {
    auto* button = new QPushButton(ControlText(control), parent);
    button->setAutoDefault(isDefault);
    button->setDefault(isDefault);
    return button;
}

QWidget* CreateComboBox(const ControlTemplate& control, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setEditable(!Has(control, CS_DROPDOWN_LIST));
    return combo;
}

QWidget* CreateTreeView(const ControlTemplate& control, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    SetUpTreeView(*tree, control);
    return tree;
}

QWidget* CreateListView(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(Has(control, CS_SINGLE_SELECTION) ? QAbstractItemView::SingleSelection
                                                             : QAbstractItemView::ExtendedSelection);
    SetFrame(list, control);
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
            return CreateComboBox(control, parent);
        case ControlKind::ListView:
            return CreateListView(control, parent);
        case ControlKind::TreeView:
            return CreateTreeView(control, parent);
        case ControlKind::ProgressBar:
            return CreateProgressBar(parent);
        case ControlKind::Icon:
            return new QLabel(parent);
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
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = factory ? factory(control, &dialog) : nullptr;
        if (!widget)
            widget = CreateStandardControl(control, &dialog);
        widget->setProperty(kControlIdProperty, control.id);
        if (control.id != IDC_STATIC)
            widget->setObjectName(QStringLiteral("ctl%1").arg(control.id));
        widget->setGeometry(ControlGeometry(control, *widget, units, origin));
        widget->setEnabled(!Has(control, CS_DISABLED));
        if (Has(control, CS_HIDDEN))
            widget->hide();
    }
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
