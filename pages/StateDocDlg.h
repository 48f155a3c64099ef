// The Design Console: the page of the "Design" node, from which the user starts a new design, loads,
// saves and retargets it, and edits the design comment.
#pragma once

#include "model/StateDoc.h"
#include "shell/ObjectPage.h"

// Changes the design as a whole; after every such change it has the main window rebuild the tree
// through the design-changed callback. The comment goes into the design at every keystroke, so that the
// design is marked modified at once.
class CStateDocDlg : public CObjectPage<CStateDoc, DesignChangedCallback> {
public:
    explicit CStateDocDlg(QWidget* parent);

    // The design's comment into the edit.
    void RefreshComment();
    // The edit's text into the design's comment, which marks the design modified only when it differs.
    void CommitComment();
    // Enables the buttons for the design's state and shows its target and file.
    void UpdateControls();

    // The buttons. Every one of them reports an error that it meets with the error's own text and stops
    // there; the controls are refreshed in every case.
    void OnNewDesign();
    void OnLoad();
    void OnSave();
    void OnSaveAs();
    void OnSelectTarget();

    void LayoutControls() override;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void LoadFields() override;
    void WriteFields(bool exchanged) override;
    void OnNameOrCommentChanged() override;

private:
    template <class Work>
    void RunButton(Work&& work);
    void NotifyDesignChanged();
    // Moves the design to the target of the library file, when nothing in the design stands in the way.
    void ChangeTarget(const Text& libraryPath);

    Text targetName_;
    Text currentFile_;
    Text comment_;
};
