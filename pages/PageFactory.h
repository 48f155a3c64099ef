// Which page shows which object of the design tree.
#pragma once

class CKorvandelDlg;
class CObject;
class CPropertyPage;

// Makes, creates and attaches the page for the object, chosen by the object's class; nullptr when the
// object has no page (the placeholder shows instead) or the page could not be attached. The document
// is shown by two nodes: the picture of the selected node tells which of its pages it gets, and it
// gets none while another node is selected.
CPropertyPage* CreatePage(CKorvandelDlg& mainWindow, CObject* object, int selectedImage);
