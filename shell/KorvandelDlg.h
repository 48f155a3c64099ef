// The program's main window: the design tree, the splitter and the page area.
#pragma once

#include <QEvent>
#include <QPoint>
#include <functional>

#include "model/StateDoc.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "shell/DialogPlus.h"

class CPropertyPage;
class QContextMenuEvent;
class QKeyEvent;
class CSplitbarStatic;
class CState;
class CVariable;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Holds the one design document for the program's life, shows it as a tree, shows the page of the
// selected node and asks before the design is given up.
//
// Selecting a node never switches the page at once: it posts the switch, which runs after the
// handler that changed the selection has returned. A switch that arrives inside a modal dialog's own
// event loop, or after one, is stale and is dropped, so that it never destroys a page whose handler
// is still running. Once no switch is left and no modal loop runs, a page shown for another node
// than the selected one is replaced by the selected node's.
class CKorvandelDlg : public CDialogPlus, public kv::ITitleView {
    Q_OBJECT

public:
    // The picture of each kind of tree node; the pictures of the design objects equal their Type.
    enum NodeImage {
        kImageMachine = 1,
        kImageVariable = 2,
        kImageWorldInput = 3,
        kImageWorldOutput = 4,
        kImageState = 5,
        kImageDesign = 6,
        kImageRun = 7,
        kImageBranch = 8,
        kImageOnEnter = 9,
        kImageOnExit = 10,
        kImageOptions = 11,
        kImageBrowse = 12,
        kImageTextual = 13,
    };

    // The page switch that a selection change posts to the window.
    static constexpr QEvent::Type kShowPageEventType = static_cast<QEvent::Type>(QEvent::User + 50);
    // The command that opens the About box, as the About button gives it.
    static constexpr unsigned IDM_ABOUTBOX = 0x0010;
    // The splitter's limits: the smallest room left of it and right of it.
    static constexpr int kSplitterSpaceBefore = 100;
    static constexpr int kSplitterSpaceAfter = 300;

    // Makes the page for the object, or none for an object without a page; the picture of the selected
    // node tells the document's two pages apart.
    using PageFactory =
        std::function<CPropertyPage*(CKorvandelDlg& mainWindow, CObject* object, int selectedImage)>;

    CKorvandelDlg();
    ~CKorvandelDlg() override;

    // The document is complete from construction on; start-up loads the command line's design into it
    // before the window is created.
    CStateDoc* GetDoc() { return &doc_; }

    void UpdateTitle() override;
    // The title for a design: the file name (or "Untitled") with "*" while modified, then the product
    // word; without a target the product word alone.
    static Text ComposeTitle(bool hasTarget, const Text& path, bool modified);

    // The callbacks that pages call with the main window as their first argument.
    static void OnNameChanged(QWidget* mainWindow, Text* name, Text* comment);
    static void OnDesignChanged(QWidget* mainWindow, CObject* object);

    // Builds the tree anew from the document and selects the object's node, when it has one.
    bool RebuildTree(CObject* select);
    // Replaces the current page by the page of the object; none for no object.
    void ShowPage(CObject* object);
    // The object of the selected node; none when nothing is selected or the node has none.
    CObject* GetSelectedObject() const;
    // The first node, in depth-first order from the first root, whose object is this one.
    QTreeWidgetItem* FindItem(const CObject* object) const;
    bool ExpandObject(const CObject* object);
    bool SelectObject(const CObject* object, bool expand);
    bool ShowObject(const CObject* object, bool select);
    void SetSelectedItemText(const Text& name);
    // The object of a node; none for no node.
    static CObject* ItemObject(const QTreeWidgetItem* item);

    // The tree's context menu and its commands (with the commands, in TreeCommands.cpp). Builds the
    // menu of the object (none for empty space); for kShowContextMenu shows it at the position (the
    // cursor's when none is given) and takes the user's choice; then runs the command, after the
    // current page has written its fields into the design; none runs while a field fails. Always true.
    bool OnContextCommand(CObject* object, int command, const QPoint& menuPosition = QPoint());
    // A context menu asked for on the tree: by the mouse for the node under it, by the keyboard for
    // the selected node.
    void OnTreeRClick(const QContextMenuEvent& event);
    // Ctrl with the keypad's minus promotes the selected node, with its plus demotes it; Ctrl with the
    // main keyboard's minus or plus does nothing. True when the key was one of these.
    bool OnTreeKeyDown(const QKeyEvent& event);

    void OnSysCommand(unsigned id);
    void OnBnClickedExit();
    void LayoutControls() override;

    // Where pages come from; without a factory no node has a page.
    void SetPageFactory(PageFactory factory) { pageFactory_ = std::move(factory); }

    QTreeWidget* Tree() const { return tree_; }
    QLabel* Placeholder() const { return placeholder_; }
    QPushButton* ExitButton() const { return exitButton_; }
    CSplitbarStatic* Splitter() const { return splitter_; }
    CPropertyPage* CurrentPage() const { return page_; }

protected:
    // Sets the title, builds the tree with "Design" selected and makes the splitter work.
    bool OnInitDialog() override;
    QWidget* CreateControl(const ControlTemplate& control) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class ShowPageEvent;

    // A node as the page area tells nodes apart: by its object, and by its picture for the document,
    // which two nodes carry.
    struct PageNode {
        CObject* object = nullptr;
        int image = 0;
        bool operator==(const PageNode&) const = default;
    };

    QTreeWidgetItem* SelectedItem() const;
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const Text& label, int image, CObject* object);
    void AddStates(QTreeWidgetItem* machineItem, const CVariable* machine);
    void AddBranches(QTreeWidgetItem* stateItem, const CState* state);
    void OnTreeSelChanged();
    void PostShowPage(CObject* object);
    bool IsCurrent(const ShowPageEvent& event) const;
    // Posts the selected node's switch when the page area shows another node's page and nothing
    // that would still switch it is under way.
    void SettlePageArea();
    int SelectedImage() const;
    PageNode SelectedNode() const;
    // Writes the current page's fields into the model, then asks whether the design may go.
    bool MayClose();

    CStateDoc doc_;
    CPropertyPage* page_ = nullptr;
    PageFactory pageFactory_;
    QTreeWidget* tree_ = nullptr;
    QLabel* placeholder_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    CSplitbarStatic* splitter_ = nullptr;
    bool suppressSelChange_ = false;
    bool showingPage_ = false;
    // The node whose switch last set the page area, and the switches posted and not yet delivered.
    PageNode shownNode_;
    int pendingSwitches_ = 0;
    bool closeConfirmed_ = false;
};
