// The dialog base of the main window and of every property page: a window built from a template, laid
// out by edge anchoring when it is created and at every resize, with the painting of the page title.
#pragma once

#include <QWidget>

#include "res/DialogTemplates.h"
#include "shell/AnchorLayout.h"
#include "shell/DialogBuilder.h"
#include "shell/OwnerDrawButton.h"

class CDataExchange;

class CDialogPlus : public QWidget {
    Q_OBJECT

public:
    CDialogPlus(unsigned templateId, QWidget* parent);

    // Builds the window from its template and initialises it (OnInitDialog). False when the template
    // does not exist or the window exists already.
    bool Create();
    bool IsCreated() const { return created_; }
    // The base units the controls were placed with; those of the dialog's font before Create.
    const DialogUnits& Units() const { return units_; }

    // Places the controls; runs after initialisation, at every resize, and whenever the owner of the
    // window decides that the layout has changed. The base places nothing.
    virtual void LayoutControls();

    // Places a child window by its four edges; each edge has a reference control id (0: the client
    // area) and a flag word of AnchorFlag. A missing reference falls back to the client area.
    void AnchorWindow(QWidget* window, unsigned leftId, unsigned leftFlags, unsigned rightId,
                      unsigned rightFlags, unsigned topId, unsigned topFlags, unsigned bottomId,
                      unsigned bottomFlags);
    void AnchorWindow(QWidget* window, const AnchorEdges& edges);
    // AnchorWindow on a control of this dialog; nothing when there is no such control.
    void AnchorControl(unsigned id, unsigned leftId, unsigned leftFlags, unsigned rightId,
                       unsigned rightFlags, unsigned topId, unsigned topFlags, unsigned bottomId,
                       unsigned bottomFlags);
    void AnchorControl(unsigned id, const AnchorEdges& edges);

    // Right edge at the client's right edge less the gap; the control stretches.
    void AnchorRight(unsigned id, unsigned flags);
    // Moved to the gap left of the reference, tops aligned; size kept.
    void PlaceLeftOf(unsigned id, unsigned referenceId, unsigned flags);
    // Moved to the gap right of the reference, tops aligned; size kept.
    void PlaceRightOf(unsigned id, unsigned referenceId, unsigned flags);
    // Moved into a bottom corner of the client area, the gap from both edges; size kept.
    void AnchorBottomRight(unsigned id, unsigned flags);
    void AnchorBottomLeft(unsigned id, unsigned flags);

    // Paints the owner-drawn page title: a grey ramp with the control's text in bold white. Nothing
    // unless the item is the control titleId.
    void DrawTitle(unsigned titleId, const DrawItem& item);
    // Called by an owner-drawn control of this dialog to be painted; the base paints nothing.
    virtual void OnDrawItem(const DrawItem& item);

    // Moves and resizes the window; its layout follows at once, also while it is hidden.
    void MoveWindow(const QRect& rect);

    // The control with that id, nullptr when there is none.
    QWidget* GetDlgItem(unsigned id) const { return FindControl(this, id); }
    template <class Widget>
    Widget* Control(unsigned id) const {
        return qobject_cast<Widget*>(GetDlgItem(id));
    }

    // Exchanges the members with the controls; false when a field failed validation. The notices of
    // the controls are ignored meanwhile: setting a control's text is no edit of the user's.
    bool UpdateData(bool saveAndValidate = true);
    bool IsExchangingData() const { return exchangingData_; }

    // The client area in this window's coordinates: inside the client edge, if the window has one.
    QRect ClientRect() const { return contentsRect(); }

protected:
    // Runs once the controls exist: the first exchange (members to controls), then the layout.
    virtual bool OnInitDialog();
    // The dialog's exchanges; the base has none.
    virtual void DoDataExchange(CDataExchange& dx);
    // A control of the dialog's own class in place of the standard widget; nullptr keeps the standard.
    virtual QWidget* CreateControl(const ControlTemplate& control);

    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned templateId_;
    DialogUnits units_;
    bool created_ = false;
    bool exchangingData_ = false;
};
