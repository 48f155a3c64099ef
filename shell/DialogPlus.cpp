#include "shell/DialogPlus.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFrame>
#include <algorithm>

#include "shell/DataExchange.h"

namespace {

constexpr int kRampWidth = 64;
constexpr int kRampStart = 128;

AnchorRect ToAnchorRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

// A computed rectangle may be turned inside out when the client area is too small; the window then
// gets no extent rather than a negative one.
QRect ToQRect(const AnchorRect& rect) {
    return {rect.left, rect.top, std::max(0, rect.Width()), std::max(0, rect.Height())};
}

QString WindowText(const QWidget* window) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(window))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(window))
        return label->text();
    return window->windowTitle();
}

QImage TitleRamp() {
    QImage ramp(kRampWidth, 1, QImage::Format_RGB32);
    for (int x = 0; x < ramp.width(); ++x)
        ramp.setPixel(x, 0, qRgb(kRampStart + x, kRampStart + x, kRampStart + x));
    return ramp;
}

}  // namespace

CDialogPlus::CDialogPlus(unsigned templateId, QWidget* parent)
    : QWidget(parent), templateId_(templateId), units_(DialogUnits::OfFont(font())) {
}

bool CDialogPlus::Create() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId_);
    if (created_ || !dialogTemplate)
        return false;
    if (dialogTemplate->style & DS_CHILD)
        hide();
    units_ = BuildDialog(*this, *dialogTemplate,
                         [this](const ControlTemplate& control, QWidget*) { return CreateControl(control); });
    created_ = true;
    OnInitDialog();
    ShowAsTemplateSays(*this, *dialogTemplate);
    return true;
}

bool CDialogPlus::OnInitDialog() {
    UpdateData(false);
    LayoutControls();
    return true;
}

void CDialogPlus::LayoutControls() {
}

void CDialogPlus::DoDataExchange(CDataExchange&) {
}

QWidget* CDialogPlus::CreateControl(const ControlTemplate&) {
    return nullptr;
}

bool CDialogPlus::UpdateData(bool saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    const bool wasExchanging = exchangingData_;
    exchangingData_ = true;
    DoDataExchange(dx);
    exchangingData_ = wasExchanging;
    return !dx.Failed();
}

void CDialogPlus::AnchorWindow(QWidget* window, const AnchorEdges& edges) {
    if (!window)
        return;
    const auto lookup = [this](unsigned id) -> std::optional<AnchorRect> {
        if (const QWidget* reference = GetDlgItem(id))
            return ToAnchorRect(reference->geometry());
        return std::nullopt;
    };
    const QRect placed = ToQRect(
        AnchorWindowRect(ToAnchorRect(window->geometry()), ToAnchorRect(ClientRect()), edges, lookup));
    if (auto* dialog = qobject_cast<CDialogPlus*>(window))
        dialog->MoveWindow(placed);
    else
        window->setGeometry(placed);
    // Placed and repainted even when nothing moved, so that a layout always leaves every control fresh.
    window->update();
}

void CDialogPlus::AnchorWindow(QWidget* window, unsigned leftId, unsigned leftFlags, unsigned rightId,
                               unsigned rightFlags, unsigned topId, unsigned topFlags, unsigned bottomId,
                               unsigned bottomFlags) {
    AnchorWindow(
        window,
        AnchorEdges{{leftId, leftFlags}, {rightId, rightFlags}, {topId, topFlags}, {bottomId, bottomFlags}});
}

void CDialogPlus::AnchorControl(unsigned id, const AnchorEdges& edges) {
    if (QWidget* control = GetDlgItem(id))
        AnchorWindow(control, edges);
}

void CDialogPlus::AnchorControl(unsigned id, unsigned leftId, unsigned leftFlags, unsigned rightId,
                                unsigned rightFlags, unsigned topId, unsigned topFlags, unsigned bottomId,
                                unsigned bottomFlags) {
    AnchorControl(
        id,
        AnchorEdges{{leftId, leftFlags}, {rightId, rightFlags}, {topId, topFlags}, {bottomId, bottomFlags}});
}

void CDialogPlus::AnchorRight(unsigned id, unsigned flags) {
    AnchorControl(id, AnchorRightEdges(flags));
}

void CDialogPlus::PlaceLeftOf(unsigned id, unsigned referenceId, unsigned flags) {
    AnchorControl(id, PlaceLeftOfEdges(referenceId, flags));
}

void CDialogPlus::PlaceRightOf(unsigned id, unsigned referenceId, unsigned flags) {
    AnchorControl(id, PlaceRightOfEdges(referenceId, flags));
}

void CDialogPlus::AnchorBottomRight(unsigned id, unsigned flags) {
    AnchorControl(id, AnchorBottomRightEdges(flags));
}

void CDialogPlus::AnchorBottomLeft(unsigned id, unsigned flags) {
    AnchorControl(id, AnchorBottomLeftEdges(flags));
}

void CDialogPlus::MoveWindow(const QRect& rect) {
    setGeometry(rect);
    // A hidden window gets its resize event only when it is shown; its layout must not wait for that.
    if (!isVisible() && created_)
        LayoutControls();
    update();
}

void CDialogPlus::OnDrawItem(const DrawItem&) {
}

void CDialogPlus::DrawTitle(unsigned titleId, const DrawItem& item) {
    if (item.controlId != titleId || !item.painter || !item.control)
        return;
    QPainter& painter = *item.painter;
    painter.save();
    // Stretched without smoothing: the ramp keeps its 64 steps at any width.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(item.rect, TitleRamp());

    const int height = item.rect.height();
    QFont font;
    font.setPixelSize(std::max(1, height * 2 / 3));
    font.setBold(true);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect textRect = item.rect.adjusted(height / 2, 0, -(height / 2), 0);
    painter.setClipRect(textRect);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     WindowText(item.control));
    painter.restore();
}

void CDialogPlus::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (created_)
        LayoutControls();
}

void CDialogPlus::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (contentsMargins().isNull())
        return;
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = contentsMargins().left();
    frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
}
