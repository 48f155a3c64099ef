#include "shell/ErrorReport.h"

#include "platform/FileErrors.h"
#include "platform/Host.h"
#include "platform/Text.h"
#include "res/Strings.h"

namespace kv {

namespace {

Text TextOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        return fileError.Report();
    } catch (const ArchiveError& archiveError) {
        return archiveError.Report();
    } catch (const std::exception& other) {
        return FromUtf8(other.what());
    } catch (...) {
        return LoadText(IDS_UNKNOWN_ERROR);
    }
}

}  // namespace

void ReportError(const std::exception_ptr& error) noexcept {
    try {
        ShowMessage(TextOf(error), MessageIcon::Exclamation);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on all the same.
    }
}

}  // namespace kv
