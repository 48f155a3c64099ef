// The Run and Debug page on a design, worked as the user works it: buttons, clicks on cells, keys on
// the list, with a clock that the test turns instead of the wall clock.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cstdint>

#include "model/StateDoc.h"
#include "pages/RunDlg.h"
#include "pages/SelectionCombos.h"
#include "shell/ListCtrlPlus.h"

namespace kv::test {

// What the value column shows for a variable's value: the number, then its 16 bits in hexadecimal.
inline QString ValueText(int value) {
    return QString::asprintf("%d   0x%04X", value, static_cast<unsigned>(value) & 0xFFFFu);
}

class RunPage {
public:
    static constexpr std::int64_t kNsPerMs = 1'000'000;

    explicit RunPage(CStateDoc& doc) : doc_(doc), page(new CRunDlg(nullptr)) {
        page->Create();
        page->SetClock([this] { return now; });
    }
    ~RunPage() { delete page; }
    RunPage(const RunPage&) = delete;
    RunPage& operator=(const RunPage&) = delete;

    bool Attach() { return page->SetRun(&doc_.GetRun()); }
    // On the screen and active, so that the focus goes where the user's would.
    void Show() {
        page->resize(640, 480);
        page->show();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
    }

    CListCtrlPlus* List() const { return page->List(); }
    QString Cell(int row, int column) const { return List()->GetItemText(row, column); }
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < List()->GetItemCount(); ++row) texts << Cell(row, column);
        return texts;
    }
    void Click(unsigned id) { page->Control<QPushButton>(id)->click(); }
    QString Caption(unsigned id) const { return page->Control<QPushButton>(id)->text(); }

    QPoint CellCenter(int row, int column) const {
        return List()->visualRect(List()->model()->index(row, column)).center();
    }
    void ClickCell(int row, int column) {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, CellCenter(row, column));
    }
    void Key(int row, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        List()->SelectRow(row);
        List()->setFocus();
        QTest::keyClick(List(), key, modifiers);
    }
    // F4 on the machine's row drops its state list down; the arrow keys go to the entry from the top and
    // Enter takes it, also when it is the state shown. Nothing when no list dropped down.
    void ChooseState(int row, int entry) {
        Key(row, Qt::Key_F4);
        if (!List()->GetEditCell(nullptr, nullptr))
            return;
        QAbstractItemView* popup = StateEditor()->view();
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Home);
        for (int step = 0; step < entry; ++step) QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    }
    // One tick of the run timer, the clock moved on by ms first.
    void Tick(double ms = CRunDlg::kSimulatorInterval) {
        now += static_cast<std::int64_t>(ms * kNsPerMs);
        page->OnTimer();
    }

    QLineEdit* ValueEditor() const { return page->Control<QLineEdit>(IDC_VALUE_EDITOR); }
    CStateCombo* StateEditor() const { return page->Control<CStateCombo>(IDC_STATE_EDITOR); }

private:
    CStateDoc& doc_;

public:
    CRunDlg* page;
    std::int64_t now = 0;
};

}  // namespace kv::test
