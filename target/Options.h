// The user's stored options.
#pragma once

#include "platform/Text.h"
#include "target/Profile.h"

// The three options of the program, kept in the per-user profile store: the target interface, the
// width of the branch page's condition columns and the folder where the design file dialogs open.
// Nothing reaches the store while the program runs; Load at start-up and Save at exit are the only
// exchanges.
class COptions : public CProfile {
    KV_DECLARE_SERIAL(COptions)

public:
    static constexpr int kDefaultColumnWidthCondition = 150;

    COptions() = default;

    // A value missing from the store (or unreadable) keeps the field's current value.
    void Load();
    // Writes all three values, changed or not; a failed write goes unreported, as the user can do
    // nothing about it at exit.
    void Save();
    // The three exchanges in the mode that is set; true when all three succeeded.
    bool Exchange();

    // 0: the built-in simulator; n from 1 to 4: the target on serial port COMn. Stored as set, with no
    // range test: the run control rejects what names no usable port.
    int GetTargetInterface() const { return targetInterface_; }
    void SetTargetInterface(int targetInterface) { targetInterface_ = targetInterface; }

    int GetColumnWidthCondition() const { return columnWidthCondition_; }
    void SetColumnWidthCondition(int width) { columnWidthCondition_ = width; }

    Text GetDocumentDirectory() const { return documentDirectory_; }
    void SetDocumentDirectory(const Text& directory) { documentDirectory_ = directory; }
    // A file name or pattern in the document folder. The folder picker ends the folder with a
    // separator, but a folder typed on the Options page may lack it; the name alone when no folder is
    // set.
    Text InDocumentDirectory(const Text& name) const;

private:
    int targetInterface_ = 0;
    int columnWidthCondition_ = kDefaultColumnWidthCondition;
    Text documentDirectory_;
};

// The one options object of the process. The application loads it at start-up and saves it at exit;
// the core only reads it, afresh at each use (the run control reads the target interface at every
// operation, so a change on the Options page takes effect at the next one).
COptions& GetOptions();
