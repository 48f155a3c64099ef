// The drop-down list of the dialogs: the user's choice is told only when it changes the selection, and
// a sorted list keeps its entries in case-free order, equal texts in the order they came.
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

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

    // Texts of a few letters in both cases, many of them equal but for case or altogether, added one
    // by one or in one go.
    void aSortedListKeepsCaseFreeOrder_data() {
        QTest::addColumn<bool>("inOneGo");
        QTest::newRow("one by one") << false;
        QTest::newRow("in one go") << true;
    }
    void aSortedListKeepsCaseFreeOrder() {
        QFETCH(bool, inOneGo);
        QStringList texts;
        unsigned seed = 5;
        for (int i = 0; i < 400; ++i) {
            QString text;
            for (int letter = 0; letter < 2; ++letter) {
                seed = seed * 1103515245u + 12345u;
                const char base = (seed >> 20) & 1 ? 'A' : 'a';
                text += QLatin1Char(static_cast<char>(base + (seed >> 16) % 3));
            }
            texts << text + QString::number(i) << text;
        }
        CComboBox combo;
        combo.SetSorted(true);
        if (inOneGo) {
            std::vector<CComboBox::Item> items;
            for (QString& text : texts) items.push_back({text, &text});
            combo.SetItems(std::move(items));
        } else {
            for (QString& text : texts) {
                const int index = combo.AddString(text);
                QCOMPARE(combo.itemText(index), text);
                combo.SetItemDataPtr(index, &text);
            }
        }
        QCOMPARE(combo.GetCurSel(), -1);
        QStringList expected = texts;
        std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        QStringList entries;
        for (int index = 0; index < combo.count(); ++index) {
            entries << combo.itemText(index);
            QCOMPARE(*static_cast<QString*>(combo.GetItemDataPtr(index)), combo.itemText(index));
            // Equal texts in the order they came: their places among the texts rise.
            if (index > 0 && combo.itemText(index) == combo.itemText(index - 1))
                QVERIFY(combo.GetItemDataPtr(index - 1) < combo.GetItemDataPtr(index));
        }
        QCOMPARE(entries, expected);
    }
};

QTEST_MAIN(ComboBoxTest)
#include "ComboBoxTest.moc"
