#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

namespace kv {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

TextView TrimLeft(TextView text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    return text;
}

TextView TrimRight(TextView text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

TextView Trim(TextView text) {
    return TrimRight(TrimLeft(text));
}

bool IsQuoted(TextView value) {
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
           value.back() == value.front();
}

// One line of the text: [begin, end) is its content, `next` the start of the following line.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

class LineReader {
public:
    explicit LineReader(TextView text) : text_(text) {}

    std::optional<Line> Next() {
        if (pos_ >= text_.size())
            return std::nullopt;
        Line line{pos_, pos_, 0};
        while (line.end < text_.size() && text_[line.end] != u'\n' && text_[line.end] != u'\r') ++line.end;
        line.next = line.end;
        if (line.next < text_.size()) {
            const bool crlf =
                text_[line.next] == u'\r' && line.next + 1 < text_.size() && text_[line.next + 1] == u'\n';
            line.next += crlf ? 2 : 1;
        }
        pos_ = line.next;
        return line;
    }

    TextView Content(const Line& line) const { return text_.substr(line.begin, line.end - line.begin); }

private:
    TextView text_;
    std::size_t pos_ = 0;
};

enum class LineKind { kOther, kSection, kEntry };

struct ParsedLine {
    LineKind kind = LineKind::kOther;
    TextView name;
    TextView value;  // trimmed, quotes still on
};

ParsedLine Parse(TextView line) {
    const TextView rest = TrimLeft(line);
    if (!rest.empty() && rest.front() == u'[') {
        const std::size_t close = rest.find(u']');
        if (close != TextView::npos)
            return {LineKind::kSection, Trim(rest.substr(1, close - 1)), {}};
    }
    const std::size_t equals = rest.find(u'=');
    if (equals == TextView::npos)
        return {};
    return {LineKind::kEntry, TrimRight(rest.substr(0, equals)), Trim(rest.substr(equals + 1))};
}

Text CleanValue(TextView value) {
    if (IsQuoted(value))
        value = value.substr(1, value.size() - 2);
    // The platform hands the value over as a C string.
    return Text(value.substr(0, value.find(u'\0')));
}

Text FoldName(TextView name) {
    Text folded(name);
    for (char16_t& c : folded) c = FoldCase(c);
    return folded;
}

// A profile read answers at most kMaxProfileValueLength units of a value, and never half a surrogate pair.
Text CutToProfileValue(Text value) {
    if (value.size() > kMaxProfileValueLength) {
        value.resize(kMaxProfileValueLength);
        if (value.back() >= 0xD800 && value.back() <= 0xDBFF)
            value.pop_back();
    }
    return value;
}

bool HasBreakOrNul(TextView text) {
    return text.find_first_of(TextView(u"\r\n\0", 3)) != TextView::npos;
}

bool HasOuterBlank(TextView text) {
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

bool IsWritableSection(TextView section) {
    return !HasBreakOrNul(section) && !HasOuterBlank(section) && section.find(u']') == TextView::npos;
}

bool IsWritableKey(TextView key) {
    return !HasBreakOrNul(key) && !HasOuterBlank(key) && key.find(u'=') == TextView::npos &&
           (key.empty() || key.front() != u'[');
}

Text EncodeValue(TextView value) {
    const bool needsQuotes = !value.empty() && (HasOuterBlank(value) || IsQuoted(value));
    if (!needsQuotes)
        return Text(value);
    return u'"' + Text(value) + u'"';
}

// The line break the text already uses, so that an edited file keeps one style.
Text LineBreakOf(TextView text) {
    const std::size_t at = text.find_first_of(u"\r\n");
    if (at == TextView::npos || text[at] == u'\n')
        return u"\n";
    return at + 1 < text.size() && text[at + 1] == u'\n' ? u"\r\n" : u"\r";
}

Text DecodeUtf16(std::string_view bytes, bool bigEndian) {
    Text out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return out;
}

struct FileCloser {
    int fd;
    ~FileCloser() { close(fd); }
};

IniFile::Status ReadBoundedFile(const std::string& path, std::string& bytes) {
    // Non-blocking so that a FIFO in place of the file cannot hang the program.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? IniFile::Status::kMissing : IniFile::Status::kUnreadable;
    const FileCloser closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > kMaxIniFileSize) {
        return IniFile::Status::kUnreadable;
    }
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    while (true) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got == 0)
            return IniFile::Status::kRead;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return IniFile::Status::kUnreadable;
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (bytes.size() > kMaxIniFileSize)
            return IniFile::Status::kUnreadable;
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a new file beside `target` for writing; -1 when none can be created.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + ".tmp." + std::to_string(getpid()) + "." + std::to_string(counter++);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file that a write to `path` must replace: the target of a symbolic link rather than the link.
std::optional<std::string> ReplacementTarget(const std::string& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return std::nullopt;
    return std::string(resolved.get());
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = ReplacementTarget(path);
    if (!target)
        return false;
    struct stat info {};
    const bool exists = stat(target->c_str(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return false;
    std::string temporary;
    // A new file gets the usual permissions less the umask; an existing one keeps its own, set below.
    const int fd = CreateTemporary(*target, exists ? 0600 : 0666, temporary);
    if (fd < 0)
        return false;
    bool ok = (!exists || fchmod(fd, info.st_mode & 07777) == 0) && WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), target->c_str()) == 0;
    if (!ok)
        unlink(temporary.c_str());
    return ok;
}

}  // namespace

Text DecodeIniBytes(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16(bytes.substr(2), true);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return FromUtf8(bytes.substr(3));
    // Most files are plain ASCII, which needs no decoding; this keeps large files cheap.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return Text(bytes.begin(), bytes.end());
    }
    return IsValidUtf8(bytes) ? FromUtf8(bytes) : FromCp1252(bytes);
}

IniFile::Status IniFile::Load(const std::string& path) {
    text_.clear();
    std::string bytes;
    const Status status = ReadBoundedFile(path, bytes);
    if (status == Status::kRead)
        text_ = DecodeIniBytes(bytes);
    return status;
}

bool IniFile::Save(const std::string& path) const {
    return ReplaceFileAtomically(path, ToUtf8(text_));
}

std::optional<Text> IniFile::Find(TextView section, TextView key) const {
    LineReader reader(text_);
    bool inSection = false;
    while (const std::optional<Line> line = reader.Next()) {
        const TextView content = reader.Content(*line);
        // Outside the section only a header matters.
        if (!inSection && !TrimLeft(content).starts_with(u'['))
            continue;
        const ParsedLine parsed = Parse(content);
        if (parsed.kind == LineKind::kSection) {
            // Only the first section of that name is searched.
            if (inSection)
                return std::nullopt;
            inSection = EqualNoCase(parsed.name, section);
        } else if (inSection && parsed.kind == LineKind::kEntry && EqualNoCase(parsed.name, key)) {
            return CleanValue(parsed.value);
        }
    }
    return std::nullopt;
}

bool IniFile::Set(TextView section, TextView key, TextView value) {
    if (!IsWritableSection(section) || !IsWritableKey(key) || HasBreakOrNul(value))
        return false;
    const Text lineBreak = LineBreakOf(text_);
    const Text entry = Text(key) + u'=' + EncodeValue(value);
    LineReader reader(text_);
    std::optional<Line> lastOfSection;
    while (const std::optional<Line> line = reader.Next()) {
        const TextView content = reader.Content(*line);
        const ParsedLine parsed = Parse(content);
        if (parsed.kind == LineKind::kSection) {
            if (lastOfSection)
                break;
            if (EqualNoCase(parsed.name, section))
                lastOfSection = line;
        } else if (lastOfSection) {
            if (parsed.kind == LineKind::kEntry && EqualNoCase(parsed.name, key)) {
                text_.replace(line->begin, line->end - line->begin, entry);
                return true;
            }
            // The new entry goes after the section's last line that holds anything, before blank lines.
            if (!Trim(content).empty())
                lastOfSection = line;
        }
    }
    if (lastOfSection) {
        const bool endsWithoutBreak = lastOfSection->next == lastOfSection->end;
        text_.insert(lastOfSection->next, endsWithoutBreak ? lineBreak + entry : entry + lineBreak);
        return true;
    }
    if (!text_.empty()) {
        if (text_.back() != u'\n' && text_.back() != u'\r')
            text_ += lineBreak;
        text_ += lineBreak;
    }
    text_ += u'[' + Text(section) + u']' + lineBreak + entry + lineBreak;
    return true;
}

Text ReadPrivateProfileString(const std::string& path, TextView section, TextView key,
                              TextView defaultValue) {
    IniFile file;
    file.Load(path);
    return CutToProfileValue(file.Find(section, key).value_or(Text(defaultValue)));
}

IniLookup::IniLookup(const IniFile& file) {
    LineReader reader(file.GetText());
    // Entries before the first section, and those of a section whose name came before, are found by
    // no lookup.
    std::unordered_map<Text, Text>* entries = nullptr;
    while (const std::optional<Line> line = reader.Next()) {
        const ParsedLine parsed = Parse(reader.Content(*line));
        if (parsed.kind == LineKind::kSection) {
            const auto [at, added] = sections_.try_emplace(FoldName(parsed.name));
            entries = added ? &at->second : nullptr;
        } else if (entries && parsed.kind == LineKind::kEntry) {
            entries->try_emplace(FoldName(parsed.name), CleanValue(parsed.value));
        }
    }
}

Text IniLookup::Read(TextView section, TextView key, TextView defaultValue) const {
    const auto entries = sections_.find(FoldName(section));
    if (entries != sections_.end()) {
        const auto value = entries->second.find(FoldName(key));
        if (value != entries->second.end())
            return CutToProfileValue(value->second);
    }
    return CutToProfileValue(Text(defaultValue));
}

bool WritePrivateProfileString(const std::string& path, TextView section, TextView key, TextView value) {
    IniFile file;
    if (file.Load(path) == IniFile::Status::kUnreadable)
        return false;
    return file.Set(section, key, value) && file.Save(path);
}

}  // namespace kv
