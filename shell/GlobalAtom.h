// A global atom held for the life of an object, and the program's atoms that name window properties.
#pragma once

#include "platform/Atoms.h"

class CGlobalAtom {
public:
    explicit CGlobalAtom(TextView name);
    ~CGlobalAtom();
    CGlobalAtom(const CGlobalAtom&) = delete;
    CGlobalAtom& operator=(const CGlobalAtom&) = delete;

    // Gives the atom back; true when one was held. Later calls find nothing to give back.
    bool Release();

    // 0 when none is held.
    kv::Atom Get() const { return atom_; }
    operator kv::Atom() const { return atom_; }

private:
    kv::Atom atom_;
};

// The program's atoms. Each is added at its first use and deleted at exit, in the reverse order of
// the adds; start-up adds them all at once so that the order is always the same.
CGlobalAtom& SplitbarAtom();    // "Splitbar_global_atom": the splitter bar and its parent
CGlobalAtom& HyperlinkAtom();   // "Hyperlink_global_atom": the link static and its parent
CGlobalAtom& HelperCtrlAtom();  // "HelperCtrl_global_atom": the list control's in-place editor
CGlobalAtom& ListViewAtom();    // "ListView_global_atom": the list that owns an in-place editor

// Adds the program's atoms in their start-up order.
void AddProgramAtoms();
