#include "shell/HyperlinkStatic.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QUrl>
#include <QWindow>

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
    // The toolkit hands a release to the widget that took the press: a button pressed elsewhere
    // would keep the release from the link, so the link hears releases where its window gets them.
    qApp->installEventFilter(this);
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
// the link opens nothing. The window sees each release once, whichever widget it then goes to.
bool CHyperlinkStatic::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        IsReleaseOverLink(watched, *static_cast<QMouseEvent*>(event)))
        InstalledOpener()(target_);
    return QLabel::eventFilter(watched, event);
}

bool CHyperlinkStatic::IsReleaseOverLink(const QObject* watched, const QMouseEvent& release) const {
    if (release.button() != Qt::LeftButton || !isVisible() || watched != window()->windowHandle())
        return false;
    return rect().contains(mapFrom(window(), release.position().toPoint()));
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
