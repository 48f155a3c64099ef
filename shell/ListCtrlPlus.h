// A report-view list whose cells are edited in place, one at a time.
//
// The list never creates an editor: the editor is an existing, hidden control of the list's parent
// (a line edit or a drop-down list), named by its control id. An edit moves it over the cell, shows it
// and gives it the focus; Enter or Esc released in it, the loss of its focus, a choice from its drop-down
// list, or scrolling or resizing the list end the edit. The list then hides the editor and
// reports the outcome to the caller's callback, exactly once per edit; the cell itself is left to the
// callback.
#pragma once

#include <QBasicTimer>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QTreeWidget>
#include <utility>
#include <vector>

#include "platform/Text.h"

class QKeyEvent;

// Key codes of the platform the program's key rules were written for, as the list reports keys.
enum VirtualKey : unsigned {
    VK_RETURN = 0x0D,
    VK_ESCAPE = 0x1B,
    VK_NUMPAD0 = 0x60,  // to VK_NUMPAD9 = 0x69: the numeric keypad's digits
    VK_SUBTRACT = 0x6D,
    VK_F4 = 0x73,
    VK_OEM_MINUS = 0xBD,
};

// The end of an in-place edit: the editor's final text; for a line edit the number the text starts
// with (0 when it starts with none), for a drop-down list the index of its selected entry (-1 for
// none); commit is true for Enter, a loss of focus and a choice from the drop-down list.
using InPlaceEditCallback = void (*)(void* context, int row, int column, Text* text, long value, bool commit);

class CListCtrlPlus : public QTreeWidget {
    Q_OBJECT

public:
    // A cell's text that is made only when it is needed: make(context, value).
    struct CellText {
        QString (*make)(const void* context, int value) = nullptr;
        const void* context = nullptr;
        int value = 0;
    };

    // Many cells changed at once, as a running program changes them. While one lives, SetItemText
    // changes a cell without a notice to the watchers of the list's model, which would look the row
    // up whether it is on the screen or not. The changed cells that are on the screen are repainted
    // together once a frame is over; a cell off the screen that is given a CellText keeps it aside
    // (GetItemText makes its text) until its row comes into view or something reads the whole list.
    class QuietChanges {
    public:
        explicit QuietChanges(CListCtrlPlus& list);
        ~QuietChanges();
        QuietChanges(const QuietChanges&) = delete;
        QuietChanges& operator=(const QuietChanges&) = delete;

    private:
        CListCtrlPlus& list_;
    };

    explicit CListCtrlPlus(QWidget* parent = nullptr);
    // An open edit ends without a report: whoever would hear it may be going away as well.
    ~CListCtrlPlus() override;

    // Columns and rows, addressed by number as the pages address them.
    void InsertColumn(int column, const QString& heading, Qt::Alignment alignment, int width);
    // The pictures of the rows, by index.
    void SetImageList(QList<QIcon> images) { images_ = std::move(images); }
    int GetItemCount() const { return topLevelItemCount(); }
    void DeleteAllItems();
    // Inserts a row with the text in column 0 and the picture of that index; returns its row.
    int InsertItem(int row, const QString& text, int image);
    QString GetItemText(int row, int column) const;
    void SetItemText(int row, int column, const QString& text);
    void SetItemText(int row, int column, const CellText& text);
    void SetItemData(int row, void* data);
    void* GetItemData(int row) const;
    // The first selected row, -1 when none is selected.
    int GetSelectedRow() const;
    void SelectRow(int row);

    // Opens the parent's control editorId over the given column of the selected row. Key 0 starts the
    // editor from the cell's text, all of it selected; a digit key starts it with that digit and the
    // caret behind it, either minus key with "-". A drop-down list drops down and keeps the entry its
    // caller selected. An open edit ends first, as the loss of its focus would end it. Without a
    // selected row or without such a control no editor opens, but the callback is kept.
    void StartEdit(unsigned editorId, int column, InPlaceEditCallback callback, void* context, unsigned key);
    // Hides the open editor, gives the focus back to the list and reports to the callback.
    void EndEdit(bool commit);
    // Ends the open edit without a report.
    void AbandonEdit();
    // False when no editor is open; otherwise the cell of the edit, through the pointers that are set.
    bool GetEditCell(int* row, int* column) const;

    // The key code of a key press; 0 for the keys the pages have no rules for.
    static unsigned VirtualKeyOf(const QKeyEvent& event);

signals:
    // A click hit a cell; the click has selected its row already.
    void CellClicked(int row, int column);
    // A row was activated: double-clicked, or Enter pressed on it.
    void ItemActivated(int row);
    // A key was pressed while the list has the focus; a receiver that sets handled takes the key,
    // which the list then leaves alone.
    void KeyDown(unsigned virtualKey, bool* handled);

protected:
    void paintEvent(QPaintEvent* event) override;
    int sizeHintForColumn(int column) const override;
    void keyboardSearch(const QString& search) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class EditorHook;

    // Cells that change every few milliseconds are read by no eye at a screen's rate: 25 pictures a
    // second show them moving as smoothly, for a fraction of the drawing.
    static constexpr int kFrameMilliseconds = 40;

    // Whether a cell lies outside the region that the list is painting; false when it paints none.
    bool IsOutsidePaint(const QRect& cell) const;
    void RepaintQuietChanges();
    // The rows from the first to the last that the viewport shows; first above last when none.
    std::pair<int, int> VisibleRows() const;
    // The text kept aside for a cell; null when the list keeps none for any cell of its row.
    CellText* OffScreenText(int row, int column);
    const CellText* OffScreenText(int row, int column) const;
    void ForgetOffScreenText(int row, int column);
    // The texts kept aside for rows first to last go into their items.
    void TakeOffScreenTexts(int first, int last);
    void TakeAllOffScreenTexts();
    void PlaceEditor(QWidget* editor, int row, int column);
    void FillEditor(QWidget* editor, int row, int column, unsigned key);
    void Hook(QWidget* editor);
    // The editor tells its list what happened to it.
    bool OnEditorEvent(QWidget* editor, QEvent* event);

    QList<QIcon> images_;
    QList<Qt::Alignment> alignments_;
    InPlaceEditCallback callback_ = nullptr;
    void* context_ = nullptr;
    QPointer<QWidget> editor_;
    int editRow_ = -1;
    int editColumn_ = -1;
    // Mouse presses the open editor took; a double-click with none began on the list.
    int editorPresses_ = 0;
    QList<QPointer<QWidget>> hooked_;
    const QRegion* paintRegion_ = nullptr;
    bool quiet_ = false;
    QBasicTimer frame_;
    // The cells that changed quietly, as row and column.
    std::vector<std::pair<int, int>> quietlyChanged_;
    // The rows on the screen while quiet changes are made.
    std::pair<int, int> quietRows_{0, -1};
    // New texts of cells off the screen, by row and then column; empty when none is kept.
    std::vector<CellText> offScreenTexts_;
    int offScreenCount_ = 0;
};
