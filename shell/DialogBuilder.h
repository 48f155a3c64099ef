// Builds windows from the dialog templates: dialog units become pixels by the base units of the dialog
// font, every control becomes a widget at its absolute position, found again by its control id.
#pragma once

#include <functional>

#include <QRect>

#include "res/DialogTemplates.h"

class QFont;
class QTreeWidget;
class QWidget;

// Dialog units to pixels: a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height.
class DialogUnits {
public:
    DialogUnits(int baseX, int baseY) : baseX_(baseX), baseY_(baseY) {}
    // The base units of a font, measured as the dialogs the templates come from measure them: the
    // average width of the 52 Latin letters, rounded, and the font's height.
    static DialogUnits OfFont(const QFont& font);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

private:
    int baseX_;
    int baseY_;
};

// Makes a control of the dialog's own class in place of the standard widget of its kind; nullptr keeps
// the standard widget.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* parent)>;

// Gives the dialog its caption, its size and its controls; returns the units it used (those of the
// dialog's font). Controls are placed relative to the dialog's contents rectangle.
DialogUnits BuildDialog(QWidget& dialog, const DialogTemplate& dialogTemplate,
                        const ControlFactory& factory = {});

// Moves a shown top-level window so that it lies, frame and all, in the middle of its screen.
void CenterOnScreen(QWidget& window);
// Shows a window built from the template when the template says so, centred when it says so.
void ShowAsTemplateSays(QWidget& window, const DialogTemplate& dialogTemplate);

// The standard widget of a control's kind, with the template's text and styles, not yet placed.
QWidget* CreateStandardControl(const ControlTemplate& control, QWidget* parent);
// Gives a tree widget of the dialog's own class what the template asks of a tree view.
void SetUpTreeView(QTreeWidget& tree, const ControlTemplate& control);
// Gives a tree widget of the dialog's own class what the template asks of a report-view list: rows
// without tree decoration, selected whole.
void SetUpListView(QTreeWidget& list, const ControlTemplate& control);

// Shows a picture of res/icons ("app.png") in an icon control, at the standard icon size; a name
// without a picture leaves the control empty.
void SetIconPicture(QWidget* control, const QString& fileName);
// The name of the picture an icon control shows; empty when it shows none.
QString IconPicture(const QWidget* control);

// Gives a control made at run time its control id, as the templates give theirs to the controls they
// describe.
void SetControlId(QWidget* control, unsigned id);
// The direct child of a dialog with that control id, nullptr when there is none.
QWidget* FindControl(const QWidget* dialog, unsigned id);
// The control id of a widget built from a template, 0 for any other widget.
unsigned ControlIdOf(const QWidget* control);
