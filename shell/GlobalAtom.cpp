#include "shell/GlobalAtom.h"

CGlobalAtom::CGlobalAtom(TextView name) : atom_(kv::AddAtom(name)) {
}

CGlobalAtom::~CGlobalAtom() {
    Release();
}

bool CGlobalAtom::Release() {
    if (atom_ == 0)
        return false;
    const bool deleted = kv::DeleteAtom(atom_);
    atom_ = 0;
    return deleted;
}

namespace {

constexpr char16_t kSplitbarName[] = u"Splitbar_global_atom";
constexpr char16_t kHyperlinkName[] = u"Hyperlink_global_atom";
constexpr char16_t kHelperCtrlName[] = u"HelperCtrl_global_atom";
constexpr char16_t kListViewName[] = u"ListView_global_atom";

// One holder per name, added at its first use and deleted at exit in the reverse order of the adds.
template <const char16_t* Name>
CGlobalAtom& ProgramAtom() {
    static CGlobalAtom atom(Name);
    return atom;
}

}  // namespace

CGlobalAtom& SplitbarAtom() {
    return ProgramAtom<kSplitbarName>();
}

CGlobalAtom& HyperlinkAtom() {
    return ProgramAtom<kHyperlinkName>();
}

CGlobalAtom& HelperCtrlAtom() {
    return ProgramAtom<kHelperCtrlName>();
}

CGlobalAtom& ListViewAtom() {
    return ProgramAtom<kListViewName>();
}

void AddProgramAtoms() {
    HyperlinkAtom();
    HelperCtrlAtom();
    ListViewAtom();
    SplitbarAtom();
}
