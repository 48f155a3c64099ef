// A small modeless window that shows the progress of a long operation running on the GUI thread: a
// caption, the operation's name, the current step and a bar. It only displays: it offers no way to
// stop the operation, and every update paints it at once because the caller does not return to the
// event loop until it is done.
#pragma once

#include <QDialog>

#include "platform/Host.h"

class CProgressDlg : public QDialog, public kv::IProgress {
    Q_OBJECT

public:
    CProgressDlg();

    // Creates and shows the window with the caption and first line from the string table, an empty
    // second line and the bar's range. A window that cannot be created leaves every later call idle.
    void Open(unsigned titleId, unsigned firstLineId, int lower, int upper) override;
    void SetStatus(unsigned stringId) override;
    void SetStatusText(const Text& text) override;
    // Positions outside the range are taken as its nearest end.
    void SetPos(int pos) override;
    void OffsetPos(int delta) override;
    // Destroys the window; the object itself belongs to the caller.
    void Close() override;

    bool IsOpen() const { return open_; }
    int GetPos() const { return pos_; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Build();
    void ShowLines();
    void ShowPosition();
    void PaintNow();

    Text text1_;
    Text text2_;
    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    bool built_ = false;
    bool open_ = false;
};
