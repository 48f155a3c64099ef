#include "target/Options.h"

#include "res/Strings.h"

KV_IMPLEMENT_SERIAL(COptions, 1)

void COptions::Load() {
    SetStoring(false);
    Exchange();
}

void COptions::Save() {
    SetStoring(true);
    Exchange();
}

bool COptions::Exchange() {
    // All three run even when one fails.
    const bool target = ProfileInt(IDS_SECTION_TARGET, IDS_KEY_COM, targetInterface_);
    const bool layout = ProfileInt(IDS_SECTION_LAYOUT, IDS_KEY_COLUMN_WIDTH_CONDITION, columnWidthCondition_);
    const bool directory = ProfileString(IDS_SECTION_DOCUMENT_DIRECTORY, IDS_KEY_FILE, documentDirectory_);
    return target && layout && directory;
}

Text COptions::InDocumentDirectory(const Text& name) const {
    if (documentDirectory_.empty() || documentDirectory_.back() == u'/')
        return documentDirectory_ + name;
    return documentDirectory_ + u"/" + name;
}

COptions& GetOptions() {
    static COptions options;
    return options;
}
