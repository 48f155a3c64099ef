// A temporary folder for one test, and the profile store pointed at it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace kv::test {

using Bytes = std::vector<std::uint8_t>;

// Created empty under `base`, by default the system's temporary folder; removed with everything in it
// at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "korvandel-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "cannot create a temporary folder";
        path_ = pattern;
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }
    // The path of a file in the folder as the model's text.
    Text TextPath(std::string_view name) const { return DecodeFileName(File(name)); }

    Text WriteFile(std::string_view name, const Bytes& bytes) const {
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return TextPath(name);
    }
    Bytes ReadFile(std::string_view name) const {
        std::ifstream in(File(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets an environment variable (nullopt: unsets it) for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = getenv(name))
            old_ = old;
        Apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { Apply(old_); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    const char* name_;
    std::optional<std::string> old_;
};

// A fresh, empty profile store for one test: XDG_CONFIG_HOME points at a scratch folder.
class ScratchProfileStore {
public:
    ScratchProfileStore() : configHome_("XDG_CONFIG_HOME", folder_.Path()) {}

    std::string StoreFile() const { return folder_.File("Korvandel/Korvandel.ini"); }
    std::string ReadStore() const { return ReadBytes(StoreFile()); }
    void WriteStore(std::string_view bytes) const {
        std::filesystem::create_directories(folder_.File("Korvandel"));
        WriteBytes(StoreFile(), bytes);
    }

private:
    ScratchDir folder_;
    ScopedEnv configHome_;
};

}  // namespace kv::test
