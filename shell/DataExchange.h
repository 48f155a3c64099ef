// Data exchange between a dialog's controls and its members, with the program's validation
// messages. An exchange in the save direction stops at the first field
// that fails: the user is told why, the control gets the focus, and the fields after it are left alone.
#pragma once

#include "platform/Text.h"

class QWidget;

class CDataExchange {
public:
    CDataExchange(QWidget* dialog, bool saveAndValidate)
        : dialog_(dialog), saveAndValidate_(saveAndValidate) {}

    // True: controls to members (with validation); false: members to controls.
    bool SaveAndValidate() const { return saveAndValidate_; }
    // True once a field failed; every later exchange call does nothing.
    bool Failed() const { return failed_; }

    // The control with that id; nullptr when the dialog has none or the exchange has failed.
    QWidget* PrepareControl(unsigned id) const;
    // Shows the message, puts the focus into the control and ends the exchange.
    void Fail(unsigned id, const Text& message);

private:
    QWidget* dialog_;
    bool saveAndValidate_;
    bool failed_ = false;
};

// A text: a line edit, a multi-line edit, an editable combo box or a static. A multi-line edit
// gives its text back as StoredMultiLineText makes it.
void DDX_Text(CDataExchange& dx, unsigned id, Text& value);
// The text of a multi-line edit as the design keeps it, with CR LF line breaks. The edit shows CR LF,
// a lone CR or LF and a few other characters alike as the end of a line and keeps none of them, so
// only what the user changed is taken from it (`edited`, with LF line breaks): the rest of `stored`
// comes back as it was, and a text shown unchanged comes back unchanged.
Text StoredMultiLineText(TextView edited, const Text& stored);
// A whole number written as "%d"; anything else than blanks around an optionally signed number fails
// with "Enter an integer.". A number beyond the int range is stored as the nearest int, for the range
// check that follows to reject.
void DDX_Text(CDataExchange& dx, unsigned id, int& value);
// Fails with "Enter an integer between %1 and %2." when value lies outside min..max.
void DDV_MinMaxInt(CDataExchange& dx, unsigned id, int value, int min, int max);
// The selected row of a combo box, -1 for none.
void DDX_CBIndex(CDataExchange& dx, unsigned id, int& index);
