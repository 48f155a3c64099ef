// The drop-down list of the dialogs: the user's choice is told only when it changes the selection.
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>

#include "shell/ComboBox.h"

namespace {

const QStringList kEntries{"zero", "one", "two"};

}  // namespace

class ComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void onlyAChangedSelectionIsTold_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("keys");  // to the list, then to its dropped-down list after F4
        QTest::addColumn<QList<int>>("told");
        const int f4 = Qt::Key_F4;
        const int enter = Qt::Key_Return;
        const int down = Qt::Key_Down;
        QTest::newRow("the selected entry taken again") << 1 << QList<int>{f4, enter} << QList<int>{};
        QTest::newRow("another entry taken") << 1 << QList<int>{f4, down, enter} << QList<int>{2};
        QTest::newRow("the first entry taken from none") << -1 << QList<int>{f4, enter} << QList<int>{0};
        QTest::newRow("Down on the closed list") << 0 << QList<int>{down} << QList<int>{1};
        QTest::newRow("Down on the last entry") << 2 << QList<int>{down} << QList<int>{};
        QTest::newRow("Up, Down and Down again")
            << 1 << QList<int>{int(Qt::Key_Up), down, down} << QList<int>{0, 1, 2};
    }
    void onlyAChangedSelectionIsTold() {
        QFETCH(int, selected);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, told);
        QWidget window;
        auto* combo = new CComboBox(&window);
        for (const QString& entry : kEntries) combo->AddString(entry);
        combo->SetCurSel(selected);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy changes(combo, &CComboBox::SelectionChanged);
        QWidget* receiver = combo;
        for (const int key : keys) {
            QTest::keyClick(receiver, Qt::Key(key));
            if (key == Qt::Key_F4) {
                receiver = combo->view();
                QTRY_VERIFY(receiver->isVisible());
            }
        }
        QList<int> indexes;
        for (const QList<QVariant>& change : changes) indexes << change[0].toInt();
        QCOMPARE(indexes, told);
    }

    void theProgramsSelectionIsNotTold() {
        CComboBox combo;
        for (const QString& entry : kEntries) combo.AddString(entry);
        QSignalSpy changes(&combo, &CComboBox::SelectionChanged);
        combo.SetCurSel(2);
        combo.setCurrentIndex(0);
        QVERIFY(changes.isEmpty());
    }
};

QTEST_MAIN(ComboBoxTest)
#include "ComboBoxTest.moc"
