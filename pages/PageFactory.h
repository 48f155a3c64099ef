// Which page shows which node of the design tree.
#pragma once

class CKorvandelDlg;
class CObject;
class CPropertyPage;

// Makes, creates and attaches the page for the object of a tree node with that picture; nullptr when
// the node has no page (the placeholder shows instead) or the page could not be attached.
CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int image);
