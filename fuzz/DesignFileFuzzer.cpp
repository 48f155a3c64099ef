// Feeds arbitrary bytes to the design file reader.
//
// Besides crashes, leaks and undefined behaviour (the sanitizers), it stops at any broken promise of
// the load: a failed load must leave the design empty and untitled with the target description it had,
// and a design that loads must save, load again and save to the very same bytes.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/StateDoc.h"
#include "platform/FileErrors.h"
#include "target/Operator.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A private folder for the files of one run, on a memory file system when there is one: every save
// forces its data onto the disk.
class Workspace {
public:
    Workspace() {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "korvandel-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Stop("cannot create a folder for the fuzzer's files");
        folder_ = pattern;
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    ~Workspace() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string File(const char* name) const { return folder_ + "/" + name; }

    [[noreturn]] static void Stop(const char* why) {
        std::fprintf(stderr, "design file fuzzer: %s\n", why);
        abort();
    }

private:
    std::string folder_;
};

const Workspace& TheWorkspace() {
    static const Workspace workspace;
    return workspace;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What a design holds that no file may change when its load fails.
COperator* GiveTarget(CStateDoc& doc) {
    auto* op = new COperator;
    op->SetID(7);
    op->SetFormat(u"==");
    doc.GetTargetSpec().GetOperatorList().AddTail(op);
    return op;
}

void CheckFailedLoad(const CStateDoc& doc, const COperator* previousOperator) {
    if (!doc.GetObjectList().IsEmpty() || !doc.GetPath().empty() || !doc.GetComment().empty())
        Workspace::Stop("a failed load left something of the file in the design");
    if (doc.GetOperatorList().GetCount() != 1 || doc.GetOperatorList().GetHead() != previousOperator)
        Workspace::Stop("a failed load changed the target description");
}

Bytes SaveToBytes(CStateDoc& doc, const std::string& path) {
    doc.Save(kv::FromUtf8(path));
    return ReadFile(path);
}

void CheckRoundTrip(CStateDoc& doc) {
    const std::string first = TheWorkspace().File("first.kvd");
    const Bytes saved = SaveToBytes(doc, first);
    CStateDoc again;
    if (!again.Load(kv::FromUtf8(first)))
        Workspace::Stop("a saved design does not load");
    if (SaveToBytes(again, TheWorkspace().File("second.kvd")) != saved)
        Workspace::Stop("a loaded design does not save to the bytes it was loaded from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input = TheWorkspace().File("input.kvd");
    WriteFile(input, data, size);
    CStateDoc doc;
    const COperator* previousOperator = GiveTarget(doc);
    bool loaded = false;
    try {
        loaded = doc.Load(kv::FromUtf8(input));
    } catch (const kv::ArchiveError&) {
        CheckFailedLoad(doc, previousOperator);
        return 0;
    }
    if (loaded) {
        CheckRoundTrip(doc);
    } else {
        CheckFailedLoad(doc, previousOperator);
    }
    return 0;
}
