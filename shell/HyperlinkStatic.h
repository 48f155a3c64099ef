// A static text that works as a link to a web address.
#pragma once

#include <QLabel>
#include <functional>

class QMouseEvent;

// Shows the hand pointer over it; once it is made a link, its text is underlined and in the colour
// that its parent chooses for links, and releasing the left mouse button over it opens the target,
// wherever the button went down.
class CHyperlinkStatic : public QLabel {
    Q_OBJECT

public:
    // Opens a link's target; the program's opener hands it to the desktop, which starts the user's
    // browser. Whether that works is not reported: there is nothing the user could do about it here.
    using LinkOpener = std::function<void(const QString& target)>;

    explicit CHyperlinkStatic(QWidget* parent = nullptr);

    // Makes the static a link to the target. Always true.
    bool SetLink(const QString& target);
    QString GetLink() const { return target_; }

    // Replaces what opens links, for every link; an empty opener restores the desktop's. Returns the
    // opener that was installed before.
    static LinkOpener SetLinkOpener(LinkOpener opener);

protected:
    // Watches the releases that reach the link's window.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsReleaseOverLink(const QObject* watched, const QMouseEvent& release) const;

    QString target_;
};
