// Works a popup menu as the user does: reads its entries once it is open and chooses one of them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace kv::test {

// Runs `work` on the popup menu as soon as it is open; a menu that `work` left open is closed, as a
// click beside it closes it.
inline void OnPopup(const std::function<void(QMenu&)>& work) {
    QTimer::singleShot(0, [work] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        work(*menu);
        if (menu->isVisible())
            menu->close();
    });
}

// The entries from top to bottom, "-" for a separator.
inline QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

inline QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Goes to the enabled item with the text and presses Enter on it.
inline void ChooseItem(QMenu& menu, const QString& text) {
    QAction* action = ActionNamed(menu, text);
    QVERIFY2(action && action->isEnabled(), qPrintable(text));
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
}

}  // namespace kv::test
