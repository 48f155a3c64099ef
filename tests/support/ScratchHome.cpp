// Every test program runs in a home of its own, however it was started: a scratch folder made before
// any test runs (before the toolkit's application object exists) and removed when the program ends.
// HOME and the XDG base folders point into it, so that neither the program nor the toolkit reads the
// settings of whoever started it or writes there (the file dialog keeps its history in the user's
// configuration folder). Tests that set these variables themselves still do so inside this home.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchHome {
public:
    ScratchHome() {
        MakeRoot();
        const std::string home = root_ + "/home";
        Point("HOME", home);
        Point("XDG_CONFIG_HOME", home + "/.config");
        Point("XDG_CACHE_HOME", home + "/.cache");
        MakeFolder(home + "/.local");
        Point("XDG_DATA_HOME", home + "/.local/share");
        Point("XDG_STATE_HOME", home + "/.local/state");
        // The toolkit wants its run-time folder to exist and to be the user's alone.
        Point("XDG_RUNTIME_DIR", root_ + "/runtime");
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;
    ~ScratchHome() { Remove(); }

private:
    // A child that a test forked (a death test) ends through the same exit: the home is its parent's.
    void Remove() {
        std::error_code ignored;
        if (!root_.empty() && getpid() == owner_)
            std::filesystem::remove_all(root_, ignored);
    }

    [[noreturn]] void Fail(const std::string& what) {
        std::fprintf(stderr, "cannot make the scratch home of the tests: %s: %s\n", what.c_str(),
                     std::strerror(errno));
        Remove();
        std::exit(EXIT_FAILURE);
    }

    void MakeRoot() {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error)
            base = "/tmp";
        std::string pattern = (base / "korvandel-home-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            Fail(pattern);
        root_ = pattern;
    }

    void MakeFolder(const std::string& path) {
        if (mkdir(path.c_str(), S_IRWXU) != 0)
            Fail(path);
    }

    // Makes the folder, for the user alone, and points the variable at it.
    void Point(const char* variable, const std::string& folder) {
        MakeFolder(folder);
        setenv(variable, folder.c_str(), 1);
    }

    std::string root_;
    pid_t owner_ = getpid();
};

// Made before the objects of the test files, which may look at these folders, and so removed after
// them.
[[gnu::init_priority(101)]] const ScratchHome scratchHome;

}  // namespace
