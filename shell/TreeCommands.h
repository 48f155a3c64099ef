// The design tree's context menu and its commands: adding, deleting and reordering design objects from
// the tree, by the menu or by Ctrl with the numeric keypad's minus and plus.
#pragma once

#include "shell/MenuPopup.h"

class CKorvandelDlg;
class CObject;

enum ContextCommand : int {
    kShowContextMenu = -1,  // show the menu and run what the user chooses
    kCmdAddVariable = 1,
    kCmdAddStateMachine = 2,
    kCmdAddState = 3,
    kCmdAddBranch = 4,
    kCmdDeleteBranch = 5,
    kCmdDeleteState = 6,
    kCmdDeleteObject = 7,  // a variable or a state machine
    kCmdRedraw = 8,
    kCmdPromote = 9,
    kCmdDemote = 10,
};

// The menu of a node's object, none for empty space or a node without an object. Promote and Demote
// are greyed where the object cannot move; adding objects to a design needs its target.
CMenuPopup BuildContextMenu(CObject* object);

// Has the window's tree hand its context menu requests and its Ctrl + minus and plus keys to the
// window's context commands.
void InstallTreeCommands(CKorvandelDlg& window);
