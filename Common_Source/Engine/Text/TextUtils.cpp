/*
 * Implements the header's text helpers for narrow and UTF-16 strings: trimming, line and list
 * splitting, comment stripping, file-extension handling, clock formatting, hex-escape decoding and
 * UTF-8/UTF-16 conversion. Templates in the anonymous namespace serve both string types, so the
 * narrow and wide forms of an operation behave alike. ReadHexField serves DecodeHexEscapes and
 * AppendUtf8 serves ToUtf8. Each public function works on its arguments alone, changing them in
 * place or returning a new string, and keeps nothing between calls.
 */
#include "Text/TextUtils.h"

#include "Platform/CRuntime.h"

#include <algorithm>

namespace {

template <typename Str>
void TrimLeftImpl(Str& text)
{
    // Counts the leading blanks first and erases them in one call, so the rest of the string moves
    // only once.
    size_t i = 0;
    while (i < text.size() && IsSpaceChar(text[i]))
        ++i;
    text.erase(0, i);
}

template <typename Str>
void TrimRightImpl(Str& text)
{
    size_t n = text.size();
    while (n > 0 && IsSpaceChar(text[n - 1]))
        --n;
    text.resize(n);
}

template <typename Str>
bool HasCrLf(const Str& text)
{
    using C = typename Str::value_type;
    const C crlf[2] = {C('\r'), C('\n')};
    // The count of 2 is needed because the array has no terminator to end the search pattern.
    return text.find(crlf, 0, 2) != Str::npos;
}

template <typename Str>
void EraseCarriageReturns(Str& text)
{
    using C = typename Str::value_type;
    text.erase(std::remove(text.begin(), text.end(), C('\r')), text.end());
}

template <typename Str>
void SplitLinesImpl(const Str& input, std::vector<Str>& lines)
{
    using C = typename Str::value_type;
    // A copy, because carriage returns are removed from it while the caller's text stays
    // untouched.
    Str text = input;
    // When the text holds any CRLF, every '\r' goes, lone ones included; text with only lone '\r'
    // keeps them inside its lines.
    if (HasCrLf(text))
        EraseCarriageReturns(text);
    lines.clear();
    size_t start = 0;
    for (;;) {
        size_t lf = text.find(C('\n'), start);
        if (lf == Str::npos)
            break;
        lines.push_back(text.substr(start, lf - start));
        // Text after the last '\n' is never pushed: "a\nb" yields only "a".
        start = lf + 1;
    }
}

template <typename Str>
void ReplaceAllImpl(Str& text, const Str& pattern, const Str& replacement)
{
    if (pattern.empty())
        return;
    size_t pos = text.find(pattern);
    while (pos != Str::npos) {
        text.replace(pos, pattern.size(), replacement);
        // Searching resumes after the inserted text, so a replacement that contains the pattern
        // does not loop: "a" -> "aa" turns "aa" into "aaaa".
        pos = text.find(pattern, pos + replacement.size());
    }
}

// The C library's base-16 reading of a short field: blanks, a sign, digits.
long ReadHexField(const char* s, size_t n)
{
    size_t i = 0;
    while (i < n && IsSpaceChar(static_cast<unsigned char>(s[i])))
        ++i;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    // The prefix is skipped only when a hex digit follows, so a bare "0x" reads as 0 and stops at
    // the 'x'.
    if (i + 2 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && crt::HexDigitValue(s[i + 2]) >= 0)
        i += 2;
    unsigned long value = 0;
    for (; i < n; ++i) {
        int d = crt::HexDigitValue(s[i]);
        if (d < 0)
            break;
        value = value * 16 + static_cast<unsigned long>(d);
    }
    // The sign is applied after reading; DecodeHexEscapes masks the result, so a field "-1" gives
    // -1 and then the byte 0xFF.
    return negative ? -static_cast<long>(value) : static_cast<long>(value);
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // The byte count follows the code point's range; for example U+00E9 becomes 0xC3 0xA9.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string ToWide(const std::string& text)
{
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(text[i])));
    return out;
}

std::string ToNarrow(const std::u16string& text)
{
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = text[i] < 128 ? static_cast<char>(text[i]) : '?';
    return out;
}

void TrimLeft(std::string& text) { TrimLeftImpl(text); }
void TrimRight(std::string& text) { TrimRightImpl(text); }
void TrimLeftW(std::u16string& text) { TrimLeftImpl(text); }
void TrimRightW(std::u16string& text) { TrimRightImpl(text); }
void Trim(std::string& text)
{
    // Right end first, so the erase at the front moves only the characters that are kept.
    TrimRightImpl(text);
    TrimLeftImpl(text);
}
void TrimW(std::u16string& text)
{
    TrimRightImpl(text);
    TrimLeftImpl(text);
}

// One pass that copies what is kept: "//" to the line's end and "/*" to the
// next "*/" (searched from the '*', across lines) are left out. Erasing in
// place would move the rest of the text once per comment.
void StripCommentsW(std::u16string& t)
{
    if (HasCrLf(t))
        EraseCarriageReturns(t);
    // Once CRLF pairs are gone, text with no '\n' is taken as separated by lone '\r'; a line
    // comment then ends at the '\r'.
    const char16_t sep = t.find(u'\n') != std::u16string::npos ? u'\n' : u'\r';
    const size_t n = t.size();
    size_t w = 0;
    size_t i = 0;
    while (i < n) {
        // The separator itself is not consumed, so the line break that ends a line comment stays
        // in the output.
        if (t[i] == u'/' && i + 1 < n && t[i + 1] == u'/') {
            while (i < n && t[i] != sep)
                ++i;
        } else if (t[i] == u'/' && i + 1 < n && t[i + 1] == u'*') {
            const size_t close = t.find(u"*/", i + 1);
            // An unclosed block comment drops everything to the end of the text.
            i = close == std::u16string::npos ? n : close + 2;
        } else {
            // w never passes i, so each kept unit is written over a position that has already been
            // read.
            t[w++] = t[i++];
        }
    }
    t.resize(w);
}

std::string ToLowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string GetFileExtension(const std::string& name)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    return ToLowerAscii(name.substr(dot + 1));
}

void SplitFileExtension(const std::string& name, std::string& base, std::string& extension)
{
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        base = name;
        extension.clear();
        return;
    }
    // The base goes into a local and is assigned last, so a base argument that is the same string
    // as name is not overwritten before the extension is read from it.
    std::string b = name.substr(0, dot);
    extension = ToLowerAscii(name.substr(dot + 1));
    base = std::move(b);
}

std::string ReplaceFileExtension(const std::string& name, const std::string& suffix)
{
    std::string base, extension;
    SplitFileExtension(name, base, extension);
    // Only the last extension is replaced: "archive.tar.gz" with ".bin" gives "archive.tar.bin".
    return base + suffix;
}

void FlattenLineBreaks(std::string& text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
}

std::u16string FormatClock(int seconds)
{
    const int s = seconds < 0 ? 0 : seconds;
    auto digit = [](int v) { return static_cast<char16_t>(u'0' + v); };
    // Taken modulo 60 because hours have their own field; below an hour s / 60 is already under
    // 60.
    const int minutes = s / 60 % 60;
    const int secs = s % 60;
    if (s < 3600) {
        std::u16string out = u"00:00";
        out[0] = digit(minutes / 10);
        out[1] = digit(minutes % 10);
        out[3] = digit(secs / 10);
        out[4] = digit(secs % 10);
        return out;
    }
    std::u16string out = u"00:00:00";
    // For 3725 seconds: 3725 / 36000 = 0, 3725 / 3600 % 10 = 1, minutes 2, seconds 5, giving
    // "01:02:05"; 125 seconds takes the short branch and gives "02:05".
    out[0] = digit(s / 36000);
    out[1] = digit(s / 3600 % 10);
    out[3] = digit(minutes / 10);
    out[4] = digit(minutes % 10);
    out[6] = digit(secs / 10);
    out[7] = digit(secs % 10);
    return out;
}

void SplitLines(const std::string& text, std::vector<std::string>& lines) { SplitLinesImpl(text, lines); }
void SplitLinesW(const std::u16string& text, std::vector<std::u16string>& lines) { SplitLinesImpl(text, lines); }

void DecodeHexEscapes(std::string& text)
{
    size_t from = 0;
    for (;;) {
        size_t p = text.find("\\u", from);
        if (p == std::string::npos)
            return;
        // An escape cut short by the end of the text stays as it is; every
        // later "\u" lies in that same short tail, so the work is done.
        if (text.size() - (p + 2) < 8)
            return;
        char bytes[4];
        for (int k = 0; k < 4; ++k)
            bytes[k] = static_cast<char>(ReadHexField(text.data() + p + 2 + 2 * k, 2) & 0xFF);
        text.replace(p, 10, bytes, 4);
        // Nothing before p formed an escape; the new bytes may complete one
        // with the character just before them.
        from = p > 0 ? p - 1 : 0;
    }
}

std::string ToUtf8(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                // A high and low surrogate combine into one code point: D83D DE00 gives 0x3D *
                // 1024 + 0x200 + 0x10000 = U+1F600.
                AppendUtf8(out, (u - 0xD800) * 1024 + (text[i + 1] - 0xDC00) + 0x10000);
                ++i;
            } else {
                AppendUtf8(out, 0xFFFD);
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string FromUtf8(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        // Lead bytes C0, C1 and F5..FF are refused outright; C0 and C1 could only start overlong
        // forms, and F5 and above exceed U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
            minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
            minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
            minimum = 0x10000;
        } else {
            out += u'\xFFFD';
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (static_cast<unsigned char>(text[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(text[j]) & 0x3F);
        }
        // The minimum rejects overlong three- and four-byte forms (E0 80 80 would decode to 0,
        // below 0x800); decoded surrogate values are refused as well.
        if (!ok || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += u'\xFFFD';
            // After a missing continuation byte, j points at that byte, so it is read again as a
            // possible lead byte; after a range failure the whole sequence is skipped.
            i = ok ? j : std::max(j, i + 1);
            continue;
        }
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // Code points above U+FFFF are split into a surrogate pair, the reverse of ToUtf8:
            // U+1F600 gives D83D DE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i = j;
    }
    return out;
}

void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

void ReplaceAll(std::u16string& text, const std::u16string& pattern, const std::u16string& replacement)
{
    ReplaceAllImpl(text, pattern, replacement);
}

void SplitCommaList(const std::string& text, std::vector<std::string>& list)
{
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            list.push_back(text.substr(start));
            return;
        }
        // For ",a,,b," this pushes "a" and "b" here, and the final empty piece after the last
        // comma is pushed above.
        if (comma > start)
            list.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}
