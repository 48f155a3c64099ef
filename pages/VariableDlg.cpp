#include "pages/VariableDlg.h"

namespace {

constexpr int kLowestValue = -32768;
constexpr int kHighestValue = 32767;

// The timer combo lists "no timer" first, then the decrements every 10^n ms for n from 0 to 4.
int TimerIndexOf(int subId) {
    if (subId == CVariable::kNoTimer)
        return 0;
    return subId >= 0 && subId <= 4 ? subId + 1 : -1;
}

int SubIdOf(int timerIndex) {
    return timerIndex == 0 ? CVariable::kNoTimer : timerIndex - 1;
}

}  // namespace

CVariableDlg::CVariableDlg(QWidget* parent) : CReferencedObjectPage(IDD_VARIABLE_PAGE, parent) {
}

void CVariableDlg::LayoutControls() {
    CReferencedObjectPage::LayoutControls();
    AnchorRight(IDC_COMMENT, ANCHOR_GAP);
}

void CVariableDlg::LoadFields() {
    CReferencedObjectPage::LoadFields();
    timerIndex_ = TimerIndexOf(object_->GetSubID());
    value_ = object_->GetValue();
}

void CVariableDlg::WriteFields(bool exchanged) {
    // Without a selected row the variable has a sub-code that the combo does not offer; it keeps it.
    if (timerIndex_ >= 0)
        object_->SetSubID(SubIdOf(timerIndex_));
    CReferencedObjectPage::WriteFields(exchanged);
    if (exchanged)
        object_->SetValue(value_);
}

void CVariableDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeNameAndComment(dx);
    DDX_CBIndex(dx, IDC_TIMER, timerIndex_);
    DDX_Text(dx, IDC_VALUE, value_);
    DDV_MinMaxInt(dx, IDC_VALUE, value_, kLowestValue, kHighestValue);
    ExchangeMethodsAndReferences(dx);
}
