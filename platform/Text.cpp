#include "platform/Text.h"

#include <array>

namespace kv {

char16_t FoldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c + 32);
    // Latin-1 capitals 0xC0..0xDE fold to 0xE0..0xFE, except the multiplication sign 0xD7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<char16_t>(c + 32);
    return c;
}

bool EqualNoCase(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

Text RemoveBlanks(TextView text) {
    Text out;
    out.reserve(text.size());
    for (char16_t c : text) {
        if (c != u' ')
            out.push_back(c);
    }
    return out;
}

Text ReplaceAll(TextView text, TextView from, TextView to) {
    if (from.empty())
        return Text(text);
    Text out;
    size_t pos = 0;
    while (true) {
        size_t hit = text.find(from, pos);
        if (hit == TextView::npos)
            break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

Text FormatInt(long long value) {
    // Work on the magnitude as unsigned so that the most negative value needs no special case.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    Text digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}

Text FormatNumbers(TextView format, std::initializer_list<long long> numbers) {
    constexpr TextView kPlaceholder = u"%d";
    Text text;
    auto number = numbers.begin();
    for (std::size_t at = 0; at < format.size();) {
        if (number != numbers.end() && format.substr(at, kPlaceholder.size()) == kPlaceholder) {
            text += FormatInt(*number++);
            at += kPlaceholder.size();
        } else {
            text += format[at++];
        }
    }
    return text;
}

static bool IsScanSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

std::optional<int> ScanInt(TextView text) {
    size_t i = 0;
    while (i < text.size() && IsScanSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
        return std::nullopt;
    // Accumulate the magnitude, stopping as soon as it leaves the int range: such a text is no number.
    const long long limit = negative ? 2147483648LL : 2147483647LL;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

static void AppendUtf16(Text& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

// Decodes one UTF-8 sequence at `i`; returns the code point or nullopt for an invalid sequence, and
// advances `i` past what was consumed (at least one byte).
static std::optional<char32_t> DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + extra >= s.size()) {
        ++i;
        return std::nullopt;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += extra + 1;
    return cp;
}

// The low surrogates that stand for undecodable file name bytes 0x80..0xFF.
constexpr char16_t kEscapedByteBase = 0xDC00;

// UTF-16 of the bytes; a byte that does not decode becomes U+FFFD, or, when `escapedBytes` lets
// U+DC80..U+DCFF stand for the bytes of a file name, its own low surrogate.
static Text DecodeText(std::string_view bytes, bool escapedBytes) {
    Text out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (const auto cp = DecodeUtf8(bytes, i))
            AppendUtf16(out, *cp);
        else
            out.push_back(escapedBytes ? static_cast<char16_t>(kEscapedByteBase + lead) : char16_t{0xFFFD});
    }
    return out;
}

Text FromUtf8(std::string_view utf8) {
    return DecodeText(utf8, false);
}

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        if (!DecodeUtf8(bytes, i))
            return false;
    }
    return true;
}

static void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

static bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

static bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

static bool IsEscapedByte(char16_t c) {
    return c >= kEscapedByteBase + 0x80 && c <= kEscapedByteBase + 0xFF;
}

// Whether the unit at `i` begins a surrogate pair.
static bool IsPairAt(TextView text, size_t i) {
    return IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]);
}

static char32_t PairAt(TextView text, size_t i) {
    return 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
}

// UTF-8 of the text; an unpaired surrogate becomes U+FFFD, or its byte when `escapedBytes` lets
// U+DC80..U+DCFF stand for the bytes of a file name.
static std::string EncodeUtf8(TextView text, bool escapedBytes) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsPairAt(text, i)) {
            AppendUtf8(out, PairAt(text, i));
            ++i;
        } else if (escapedBytes && IsEscapedByte(c)) {
            out.push_back(static_cast<char>(c - kEscapedByteBase));
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

std::string ToUtf8(TextView text) {
    return EncodeUtf8(text, false);
}

Text DecodeFileName(std::string_view bytes) {
    return DecodeText(bytes, true);
}

std::string EncodeFileName(TextView name) {
    return EncodeUtf8(name, true);
}

Text ForDisplay(TextView text) {
    Text out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        if (IsPairAt(out, i))
            ++i;
        else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i]))
            out[i] = 0xFFFD;
    }
    return out;
}

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes that the code page leaves undefined.
static constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

Text FromCp1252(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            char16_t mapped = kCp1252High[b - 0x80];
            // Undefined bytes map to the C1 control of the same value, as the platform's tables do.
            out.push_back(mapped ? mapped : static_cast<char16_t>(b));
        } else {
            out.push_back(static_cast<char16_t>(b));
        }
    }
    return out;
}

std::string ToCp1252(TextView text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        // The five undefined bytes read as the C1 controls of their value, so those controls write back
        // as the same bytes; every other C1 control has no byte of its own.
        const bool undefinedByte = c >= 0x80 && c <= 0x9F && kCp1252High[c - 0x80] == 0;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || undefinedByte) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char mapped = '?';
        for (size_t k = 0; k < kCp1252High.size(); ++k) {
            if (kCp1252High[k] == c && c != 0) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

}  // namespace kv
