#include "shell/HyperlinkStatic.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QUrl>

#include "shell/GlobalAtom.h"
#include "shell/ParentSubclass.h"

namespace {

void OpenWithDesktop(const QString& target) {
    QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

CHyperlinkStatic::LinkOpener& InstalledOpener() {
    static CHyperlinkStatic::LinkOpener opener = OpenWithDesktop;
    return opener;
}

}  // namespace

CHyperlinkStatic::CHyperlinkStatic(QWidget* parent) : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
}

// Every link takes the underlined font, not only the first of the program's run: a box opened a
// second time shows its link as a link again.
bool CHyperlinkStatic::SetLink(const QString& target) {
    CParentSubclass::Install(this, HyperlinkAtom());
    QFont linkFont = font();
    linkFont.setUnderline(true);
    setFont(linkFont);
    target_ = target;
    return true;
}

CHyperlinkStatic::LinkOpener CHyperlinkStatic::SetLinkOpener(LinkOpener opener) {
    LinkOpener previous = std::move(InstalledOpener());
    InstalledOpener() = opener ? std::move(opener) : OpenWithDesktop;
    return previous;
}

// The release alone opens the link, wherever the button went down; a release that ends outside
// the link opens nothing.
void CHyperlinkStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        InstalledOpener()(target_);
    QLabel::mouseReleaseEvent(event);
}

// The parent chooses the text colour each time the text is painted, as it does for every static;
// the parent of a link chooses the desktop's link colour.
void CHyperlinkStatic::paintEvent(QPaintEvent*) {
    QPalette colours = palette();
    const QColor chosen = QueryStaticTextColor(this);
    if (chosen.isValid())
        colours.setColor(foregroundRole(), chosen);
    QPainter painter(this);
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) |
                      (wordWrap() ? Qt::TextWordWrap : 0);
    style()->drawItemText(&painter, contentsRect(), flags, colours, isEnabled(), text(), foregroundRole());
}
