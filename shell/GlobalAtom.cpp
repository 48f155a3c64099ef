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

CGlobalAtom& SplitbarAtom() {
    static CGlobalAtom atom(u"Splitbar_global_atom");
    return atom;
}

CGlobalAtom& HyperlinkAtom() {
    static CGlobalAtom atom(u"Hyperlink_global_atom");
    return atom;
}

CGlobalAtom& HelperCtrlAtom() {
    static CGlobalAtom atom(u"HelperCtrl_global_atom");
    return atom;
}

CGlobalAtom& ListViewAtom() {
    static CGlobalAtom atom(u"ListView_global_atom");
    return atom;
}

void AddProgramAtoms() {
    HyperlinkAtom();
    HelperCtrlAtom();
    ListViewAtom();
    SplitbarAtom();
}
