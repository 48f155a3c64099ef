#include "pages/RunDlg.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QTimerEvent>
#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "pages/SelectionCombos.h"
#include "pages/ValueDlg.h"
#include "platform/FileErrors.h"
#include "platform/Host.h"
#include "res/Strings.h"
#include "shell/DataExchange.h"
#include "shell/DialogBuilder.h"
#include "shell/ErrorReport.h"
#include "shell/Icons.h"
#include "shell/ListCtrlPlus.h"
#include "shell/QtText.h"
#include "stateprog/CompilerOut.h"
#include "stateprog/Run.h"

namespace {

using kv::ToQString;

// The run-state pictures: paused, and the two that take turns while the program runs.
const QString kPausedPicture = QStringLiteral("paused.png");
const QString kRunningPictures[] = {QStringLiteral("app.png"), QStringLiteral("running.png")};

constexpr int kBlinkMilliseconds = 200;  // between two pictures
constexpr std::int64_t kNsPerMs = 1'000'000;
// The most one step takes: its length travels as 16 bits.
constexpr std::int64_t kLongestStep = 65535;

constexpr int kNameColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kCommentColumn = 2;

std::int64_t SteadyNanoseconds() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.nsecsElapsed();
}

// "%d   0x%04X": the value in decimal, three blanks, then its low 16 bits in four upper-case hexadecimal
// digits. Written out by hand: hundreds of values change at every tick.
QString NumberText(int value) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    static constexpr std::string_view kSeparator = "   0x";
    char text[32];
    char* end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    end = std::copy(kSeparator.begin(), kSeparator.end(), end);
    const auto bits = static_cast<unsigned>(value) & 0xFFFFu;
    for (int shift = 12; shift >= 0; shift -= 4) *end++ = kHexDigits[(bits >> shift) & 0xFu];
    return QString::fromLatin1(text, end - text);
}

bool IsMachine(const CRunVariable* row) {
    return row->GetVariable()->GetType() == CVariable::kStateMachine;
}

bool StartsValueEdit(unsigned key) {
    return (key >= '0' && key <= '9') || key == VK_OEM_MINUS || key == VK_SUBTRACT;
}

Text StatusText(const CCompilerOut& out, int heapSize) {
    return kv::FormatNumbers(LoadText(IDS_COMPILE_STATUS),
                             {out.GetUsed(), out.GetCapacity(), out.GetHeapUsed(), heapSize});
}

// The buttons that work the run control, with their handlers.
constexpr std::pair<unsigned, void (CRunDlg::*)()> kRunButtons[] = {
    {IDC_RUN_PAUSE, &CRunDlg::OnRunPause},       {IDC_RESTART, &CRunDlg::OnRestart},
    {IDC_STEP_1MS, &CRunDlg::OnStep1ms},         {IDC_STEP_10MS, &CRunDlg::OnStep10ms},
    {IDC_STEP_100MS, &CRunDlg::OnStep100ms},     {IDC_STEP_1S, &CRunDlg::OnStep1s},
    {IDC_EXPORT_IMAGE, &CRunDlg::OnExportImage},
};

}  // namespace

CRunDlg::CRunDlg(QWidget* parent) : CPropertyPage(IDD_RUN_PAGE, parent), clock_(&SteadyNanoseconds) {
}

CRunDlg::~CRunDlg() {
    // The list must not report an edit to a page that is going.
    if (list_)
        list_->AbandonEdit();
    Detach();
}

QWidget* CRunDlg::CreateControl(const ControlTemplate& control) {
    if (control.id == IDC_RUN_LIST) {
        list_ = new CListCtrlPlus(this);
        SetUpListView(*list_, control);
        return list_;
    }
    if (control.id == IDC_STATE_EDITOR) {
        stateEditor_ = new CStateCombo(this);
        return stateEditor_;
    }
    return nullptr;
}

bool CRunDlg::OnInitDialog() {
    const bool result = CPropertyPage::OnInitDialog();
    runButton_ = Control<QPushButton>(IDC_RUN_PAUSE);
    for (const auto& [id, handler] : kRunButtons) ConnectButton(id, handler);
    connect(list_, &CListCtrlPlus::ItemActivated, this, [this] { kv::Guarded([this] { EditValue(); }); });
    connect(list_, &CListCtrlPlus::CellClicked, this,
            [this](int row, int column) { kv::Guarded([&] { OnListClick(row, column); }); });
    connect(list_, &CListCtrlPlus::KeyDown, this,
            [this](unsigned key, bool* handled) { kv::Guarded([&] { *handled = OnListKeyDown(key); }); });
    SetUpList();
    return result;
}

void CRunDlg::ConnectButton(unsigned id, void (CRunDlg::*handler)()) {
    if (auto* button = Control<QPushButton>(id))
        connect(button, &QPushButton::clicked, this,
                [this, handler] { kv::Guarded([&] { (this->*handler)(); }); });
}

void CRunDlg::SetUpList() {
    QList<QIcon> images;
    for (int type = 0; type <= CVariable::kWorldOutput; ++type) images << NodeIcon(type);
    list_->SetImageList(images);
    list_->InsertColumn(kNameColumn, ToQString(LoadText(IDS_COLUMN_NAME)), Qt::AlignLeft, 100);
    list_->InsertColumn(kValueColumn, ToQString(LoadText(IDS_VALUE)), Qt::AlignRight, 110);
    list_->InsertColumn(kCommentColumn, ToQString(LoadText(IDS_COLUMN_COMMENT)), Qt::AlignLeft, 220);
}

void CRunDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_RUN_STATUS, status_);
}

bool CRunDlg::SetRun(CRun* run) {
    if (run_)
        Detach();
    run_ = run;
    CStateDoc* doc = run ? run->GetDocument() : nullptr;
    bool usable = false;
    if (doc && doc->HasTarget()) {
        run->Free();
        usable = run->Alloc();
    }
    const bool result = !usable || CompileAndUpload(*doc);
    // Without buffers the run control has nothing to run or export; the buttons must not pretend.
    EnableRunControls(usable);
    UpdateData(false);
    return result;
}

bool CRunDlg::CompileAndUpload(const CStateDoc& doc) {
    CCompilerOut out;
    out.Init(run_->GetMemoryModel(), run_->GetImage(), run_->GetImageSize());
    doc.Compile(&out);
    if (!out.IsOk()) {
        kv::ShowMessage(LoadText(IDS_COMPILER_ERRORS) + u"\r\n" + out.GetErrors());
        setEnabled(false);
        return false;
    }
    status_ = StatusText(out, doc.GetHeapSize());
    run_->SetImageLength(out.GetUsed());
    OnRestart();
    FillList();
    if (!run_->Upload()) {
        kv::ShowMessage(LoadText(IDS_UPLOAD_ERROR));
        return false;
    }
    RefreshValues();
    return true;
}

void CRunDlg::Detach() {
    if (!run_)
        return;
    run_->Disconnect();
    run_ = nullptr;
}

void CRunDlg::EnableRunControls(bool enable) {
    for (const auto& runButton : kRunButtons) {
        if (QWidget* button = GetDlgItem(runButton.first))
            button->setEnabled(enable);
    }
}

void CRunDlg::ShowRunState(const QString& picture) {
    SetIconPicture(GetDlgItem(IDC_RUN_STATE), picture);
}

void CRunDlg::ShowPaused() {
    ShowRunState(kPausedPicture);
    timer_.stop();
    running_ = false;
    runButton_->setText(ToQString(LoadText(IDS_RUN)));
}

bool CRunDlg::Answered(int firstStaleRow) {
    const CRun::Outcome outcome = run_->LastOutcome();
    if (outcome == CRun::Outcome::Done)
        return true;
    // An open editor would lose the focus to the message and write what the user has not confirmed.
    if (int editRow = -1; list_->GetEditCell(&editRow, nullptr)) {
        list_->AbandonEdit();
        ClearValue(editRow);
    }
    ClearValues(firstStaleRow);
    // Every tick would meet the same silence; the user decides when to try again.
    ShowPaused();
    // A closed port was reported when the connection failed.
    if (outcome == CRun::Outcome::Refused)
        ReportRefusal();
    else if (outcome != CRun::Outcome::NotConnected)
        kv::ShowMessage(LoadText(IDS_NO_RESPONSE));
    return false;
}

bool CRunDlg::ChangeAnswered() {
    if (run_->LastOutcome() != CRun::Outcome::Refused)
        return Answered();
    ReportRefusal();
    return true;
}

void CRunDlg::ReportRefusal() {
    kv::ShowMessage(LoadText(IDS_COMMAND_NOT_SUPPORTED), kv::MessageIcon::Information);
}

void CRunDlg::ClearValues(int fromRow) {
    for (int row = fromRow; row < list_->GetItemCount(); ++row) ClearValue(row);
}

void CRunDlg::ClearValue(int row) {
    list_->SetItemText(row, kValueColumn, QString());
    ForgetShownValue(row);
}

void CRunDlg::FillList() {
    list_->DeleteAllItems();
    rows_.clear();
    if (!run_)
        return;
    const ObList<CRunVariable>& rows = *run_->GetRunVariables();
    int row = 0;
    for (auto pos = rows.GetHeadPosition(); pos; ++row) {
        CRunVariable* runVariable = rows.GetNext(pos);
        const CVariable* object = runVariable->GetVariable();
        list_->InsertItem(row, ToQString(object->GetName()), object->GetType());
        list_->SetItemText(row, kCommentColumn, ToQString(object->GetComment()));
        list_->SetItemData(row, runVariable);
        rows_.push_back(ListRow(runVariable));
    }
    RefreshValues();
}

CRunDlg::ListedRow CRunDlg::ListRow(const CRunVariable* runVariable) {
    ListedRow row;
    row.runVariable = runVariable;
    row.machine = IsMachine(runVariable);
    const CVariable* object = runVariable->GetVariable();
    for (auto pos = object->GetFirstStatePosition(); pos;)
        row.stateNames << ToQString(object->GetNextState(pos)->GetName());
    return row;
}

int CRunDlg::Read(const ListedRow& row) const {
    const int index = row.runVariable->GetIndex();
    return row.machine ? run_->GetState(index) : run_->GetVar(index);
}

QString CRunDlg::ValueText(const void* listedRow, int reading) {
    const auto& row = *static_cast<const ListedRow*>(listedRow);
    if (row.machine)
        return reading >= 0 && reading < row.stateNames.size() ? row.stateNames[reading] : QString();
    return NumberText(reading);
}

bool CRunDlg::RefreshValues() {
    if (!run_)
        return true;
    const std::optional<int> unanswered = RefreshRows();
    return !unanswered || Answered(*unanswered);
}

std::optional<int> CRunDlg::RefreshRows() {
    int editRow = -1;
    list_->GetEditCell(&editRow, nullptr);
    const CListCtrlPlus::QuietChanges changes(*list_);
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        // What the user is typing stays; the running program does not overwrite it. Against a target
        // that does not answer, every further row would cost as much again.
        if (row != editRow && !RefreshRow(row))
            return row;
    }
    return std::nullopt;
}

bool CRunDlg::RefreshRow(int row) {
    ListedRow& listed = rows_[static_cast<std::size_t>(row)];
    const int reading = Read(listed);
    if (run_->LastOutcome() != CRun::Outcome::Done)
        return false;
    if (listed.shown != reading) {
        list_->SetItemText(row, kValueColumn, CListCtrlPlus::CellText{&CRunDlg::ValueText, &listed, reading});
        listed.shown = reading;
    }
    return true;
}

void CRunDlg::ForgetShownValue(int row) {
    if (row >= 0 && row < static_cast<int>(rows_.size()))
        rows_[static_cast<std::size_t>(row)].shown.reset();
}

void CRunDlg::OnRunPause() {
    if (running_) {
        PauseIfRunning();
        return;
    }
    if (!run_)
        return;
    ShowRunState(kRunningPictures[0]);
    if (run_->IsSimulator()) {
        interval_ = kSimulatorInterval;
        lastTime_ = clock_();
        carriedNs_ = 0;
    } else {
        interval_ = kTargetInterval;
        run_->Resume();
        if (!Answered())
            return;
    }
    timer_.start(interval_, this);
    running_ = true;
    runButton_->setText(ToQString(LoadText(IDS_PAUSE)));
}

bool CRunDlg::PauseIfRunning() {
    if (!running_)
        return true;
    ShowPaused();
    if (run_ && !run_->IsSimulator()) {
        run_->Pause();
        if (!Answered())
            return false;
    }
    return RefreshValues();
}

void CRunDlg::OnRestart() {
    if (!PauseIfRunning() || !run_)
        return;
    run_->Disconnect();
    run_->Init();
    RefreshValues();
}

void CRunDlg::Step(std::uint16_t ms) {
    if (!run_ || !PauseIfRunning())
        return;
    run_->Step(ms);
    if (ChangeAnswered())
        RefreshValues();
}

void CRunDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() == timer_.timerId()) {
        kv::Guarded([this] { OnTimer(); });
        return;
    }
    CPropertyPage::timerEvent(event);
}

std::uint16_t CRunDlg::ElapsedMilliseconds() {
    const std::int64_t now = clock_();
    std::int64_t pending = carriedNs_ + std::max<std::int64_t>(0, now - lastTime_);
    lastTime_ = now;
    std::int64_t ms = pending / kNsPerMs;
    if (ms > kLongestStep) {
        // A window that stood still for a minute does not make up for it.
        ms = kLongestStep;
        pending = 0;
    } else {
        pending -= ms * kNsPerMs;
    }
    carriedNs_ = pending;
    return static_cast<std::uint16_t>(ms);
}

void CRunDlg::OnTimer() {
    if (!run_ || !running_)
        return;
    if (run_->IsSimulator())
        run_->Step(ElapsedMilliseconds());
    if (!RefreshValues())
        return;
    if (blinkCountdown_ == 0) {
        blinkCountdown_ = kBlinkMilliseconds / interval_;
        ShowRunState(kRunningPictures[blinkIndex_]);
        blinkIndex_ = (blinkIndex_ + 1) % 2;
    }
    --blinkCountdown_;
}

CRunVariable* CRunDlg::RunVariableAt(int row) const {
    return static_cast<CRunVariable*>(list_->GetItemData(row));
}

CRunVariable* CRunDlg::GetSelectedRunVariable() const {
    const int row = list_->GetSelectedRow();
    return row < 0 ? nullptr : RunVariableAt(row);
}

void CRunDlg::EditValue() {
    CRunVariable* row = GetSelectedRunVariable();
    if (!run_ || !row || IsMachine(row))
        return;
    // The editor that the double-click's first click opened goes without writing: the dialog writes.
    // Its end refreshes the values; a target that did not answer that has been reported.
    if (list_->GetEditCell(nullptr, nullptr)) {
        list_->EndEdit(false);
        if (run_->LastOutcome() != CRun::Outcome::Done)
            return;
    }
    CValueDlg dialog;
    dialog.SetValue(run_->GetVar(row->GetIndex()));
    if (!Answered() || dialog.DoModal() != IDOK || !run_)
        return;
    run_->SetVar(row->GetIndex(), static_cast<std::uint16_t>(dialog.GetValue()));
    if (ChangeAnswered())
        RefreshValues();
}

void CRunDlg::StartStateEdit(const CRunVariable* row, unsigned key) {
    const CVariable* machine = row->GetVariable();
    const int current = run_->GetState(row->GetIndex());
    if (!Answered())
        return;
    stateEditor_->Fill(machine);
    if (const CState* state = machine->GetState(current))
        stateEditor_->Select(state);
    list_->StartEdit(IDC_STATE_EDITOR, kValueColumn, &CRunDlg::EndInPlaceEditThunk, this, key);
}

void CRunDlg::OnListClick(int row, int column) {
    if (!run_ || column != kValueColumn || row < 0 || row != list_->GetSelectedRow())
        return;
    const CRunVariable* runVariable = RunVariableAt(row);
    if (IsMachine(runVariable)) {
        StartStateEdit(runVariable, 0);
        return;
    }
    const int value = run_->GetVar(runVariable->GetIndex());
    if (!Answered())
        return;
    list_->SetItemText(row, kValueColumn, QString::number(value));
    ForgetShownValue(row);
    list_->StartEdit(IDC_VALUE_EDITOR, kValueColumn, &CRunDlg::EndInPlaceEditThunk, this, 0);
}

bool CRunDlg::OnListKeyDown(unsigned virtualKey) {
    const CRunVariable* row = GetSelectedRunVariable();
    if (!run_ || !row)
        return false;
    if (StartsValueEdit(virtualKey) && !IsMachine(row)) {
        list_->StartEdit(IDC_VALUE_EDITOR, kValueColumn, &CRunDlg::EndInPlaceEditThunk, this, virtualKey);
        return true;
    }
    if (virtualKey == VK_F4 && IsMachine(row))
        StartStateEdit(row, VK_F4);
    return false;
}

void CRunDlg::EndInPlaceEditThunk(void* context, int row, int column, Text* text, long value, bool commit) {
    if (context)
        static_cast<CRunDlg*>(context)->OnEndInPlaceEdit(row, column, *text, value, commit);
}

void CRunDlg::OnEndInPlaceEdit(int row, int, const Text& text, long value, bool commit) {
    const CRunVariable* runVariable = RunVariableAt(row);
    if (commit && run_ && runVariable && !CommitInPlace(runVariable, text, value))
        return;
    RefreshValues();
}

bool CRunDlg::CommitInPlace(const CRunVariable* row, const Text& text, long value) {
    if (IsMachine(row)) {
        if (value < 0 || run_->SetState(row->GetIndex(), static_cast<std::uint16_t>(value)))
            return true;
        if (run_->LastOutcome() == CRun::Outcome::NoResponse)
            return Answered();
        ReportRefusal();
        return true;
    }
    const std::optional<int> number = kv::ScanInt(text);
    if (!number)
        return true;
    // Typed in place, a number keeps its low 16 bits.
    run_->SetVar(row->GetIndex(), static_cast<std::uint16_t>(*number));
    return ChangeAnswered();
}

void CRunDlg::OnExportImage() {
    if (!run_)
        return;
    const Text extension = LoadText(IDS_C_EXTENSION);
    kv::FileDialogRequest request;
    request.title = LoadText(IDS_EXPORT_TITLE);
    request.defaultExtension = extension;
    request.filter = kv::ReplaceAll(LoadText(IDS_C_FILTER), u"%extension%", extension);
    request.overwritePrompt = true;
    const std::optional<Text> path = kv::UserInterface().AskSaveFileName(request);
    if (!path)
        return;
    try {
        run_->ExportC(*path);
    } catch (const kv::FileError& error) {
        kv::ShowMessage(kv::WriteErrorReport(*path, error.GetKeptCopy()));
    }
}

void CRunDlg::LayoutControls() {
    CPropertyPage::LayoutControls();
    AnchorBottomLeft(IDC_EXPORT_IMAGE, ANCHOR_GAP);
    AnchorControl(IDC_RUN_LIST, {.left = {0, ANCHOR_GAP},
                                 .right = {0, ANCHOR_GAP},
                                 .top = {0, ANCHOR_KEEP},
                                 .bottom = {IDC_EXPORT_IMAGE, ANCHOR_GAP}});
    AnchorRight(IDC_RUN_STATUS, ANCHOR_GAP);
    if (QWidget* status = GetDlgItem(IDC_RUN_STATUS))
        status->update();
}
