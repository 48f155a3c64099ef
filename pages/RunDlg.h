// The Run and Debug page: compiles the design when it is shown, runs, pauses, restarts and steps it in
// the simulator or on the target, lists every design object with its live value or state, lets the
// user change values and states, and exports the image as C source.
#pragma once

#include <QBasicTimer>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Text.h"
#include "shell/PropertyPage.h"

class CListCtrlPlus;
class CRun;
class CRunVariable;
class CStateDoc;
class CStateCombo;
class QPushButton;

class CRunDlg : public CPropertyPage {
    Q_OBJECT

public:
    // A monotonic clock in nanoseconds; only differences of its readings count.
    using MonotonicClock = std::function<std::int64_t()>;

    // Timer intervals in milliseconds: the simulator is stepped, a target only watched.
    static constexpr int kSimulatorInterval = 10;
    static constexpr int kTargetInterval = 100;

    explicit CRunDlg(QWidget* parent);
    // Lets go of the run control; a running target keeps running.
    ~CRunDlg() override;

    // Attaches the run control: compiles the design, shows the memory it uses, restarts the program,
    // lists the objects and, with a target, uploads the image. False after compiler errors (the page
    // has disabled itself) or a failed upload.
    bool SetRun(CRun* run);
    // Disconnects the run control and forgets it.
    void Detach() override;
    bool IsAttached() const override { return run_ != nullptr; }

    void OnRunPause();
    // False when the target did not answer the pause (the user has been told).
    bool PauseIfRunning();
    void OnRestart();
    void OnStep1ms() { Step(1); }
    void OnStep10ms() { Step(10); }
    void OnStep100ms() { Step(100); }
    void OnStep1s() { Step(1000); }
    void OnExportImage();
    // One tick of the run timer.
    void OnTimer();
    // The value dialog for the selected row.
    void EditValue();
    void OnListClick(int row, int column);
    // True when the key started an edit and is taken.
    bool OnListKeyDown(unsigned virtualKey);
    void OnEndInPlaceEdit(int row, int column, const Text& text, long value, bool commit);
    static void EndInPlaceEditThunk(void* context, int row, int column, Text* text, long value, bool commit);

    void FillList();
    // False when a read failed: the refresh stopped there (the user has been told).
    bool RefreshValues();

    // Where the simulator's time comes from; a steady clock unless a test sets its own.
    void SetClock(MonotonicClock clock) { clock_ = std::move(clock); }
    bool IsRunning() const { return running_; }
    // The run timer's interval in milliseconds; 0 while no timer runs.
    int TimerInterval() const { return timer_.isActive() ? interval_ : 0; }
    CListCtrlPlus* List() const { return list_; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    void LayoutControls() override;
    // The page writes nothing into the design.
    void WriteFields(bool) override {}
    void timerEvent(QTimerEvent* event) override;

private:
    // What the page keeps of a row of its list, so that a refresh asks the run control once per row and
    // formats and writes only the cells whose reading changed since they were last shown.
    struct ListedRow {
        const CRunVariable* runVariable = nullptr;
        bool machine = false;
        // A machine's state names by state index, taken when the list is filled.
        QStringList stateNames;
        // The reading that the value cell shows; none while the cell shows anything else.
        std::optional<int> shown;
    };

    void ConnectButton(unsigned id, void (CRunDlg::*handler)());
    // Compiles the design into the run control's image, restarts the program, lists the objects and
    // uploads the image; false after compiler errors (the page has disabled itself) or a failed upload.
    bool CompileAndUpload(const CStateDoc& doc);
    void SetUpList();
    // Run, Restart, the steps and the export need a run control with its buffers.
    void EnableRunControls(bool enable);
    void ShowRunState(const QString& picture);
    // Paused as far as the page goes: picture, timer and caption; the target is not told.
    void ShowPaused();
    // True when the run control's last operation was carried out. Otherwise no value from row
    // firstStaleRow on is shown as if it were fresh, the run stops, and the user hears that the target
    // did not respond (unless its port is closed, which was reported when it failed to connect).
    bool Answered(int firstStaleRow = 0);
    // As Answered, for a command that changes the program (a write, a step): one that the target
    // refused has had its answer, which the user hears, and the values and the run stay as they are.
    bool ChangeAnswered();
    // "Command not supported by the target".
    static void ReportRefusal();
    void ClearValues(int fromRow);
    void ClearValue(int row);
    void Step(std::uint16_t ms);
    // The whole milliseconds since the last tick, the fraction carried to the next one, at most what
    // one step can take.
    std::uint16_t ElapsedMilliseconds();
    CRunVariable* RunVariableAt(int row) const;
    CRunVariable* GetSelectedRunVariable() const;
    void StartStateEdit(const CRunVariable* row, unsigned key);
    // Writes what the user committed in place; false when the target did not answer.
    bool CommitInPlace(const CRunVariable* row, const Text& text, long value);
    static ListedRow ListRow(const CRunVariable* runVariable);
    // The value cells anew; the row whose read found no answer, where the refresh stopped.
    std::optional<int> RefreshRows();
    // False when the run control found no answer for the row.
    bool RefreshRow(int row);
    // The row's value or state as the run control reports it now.
    int Read(const ListedRow& row) const;
    // The text of a ListedRow's reading, as the list asks for it: that of a row off the screen only
    // when the row shows.
    static QString ValueText(const void* listedRow, int reading);
    // The value cell shows something other than the row's reading: the next refresh writes it again.
    void ForgetShownValue(int row);

    CRun* run_ = nullptr;
    bool running_ = false;
    QBasicTimer timer_;
    int interval_ = 0;
    MonotonicClock clock_;
    std::int64_t lastTime_ = 0;
    std::int64_t carriedNs_ = 0;
    int blinkIndex_ = 0;
    int blinkCountdown_ = 0;
    CListCtrlPlus* list_ = nullptr;
    // Filled with the list and kept until the list is emptied: the list holds pointers into it.
    std::vector<ListedRow> rows_;
    QPushButton* runButton_ = nullptr;
    Text status_;
    CStateCombo* stateEditor_ = nullptr;
};
