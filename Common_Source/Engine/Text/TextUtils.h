#pragma once
// Free functions over narrow (8-bit) and wide (UTF-16) text shared by the
// engine's readers and writers. None keeps state or reports an error.
//
// Narrow text holds file names, keys and config values (meant to be ASCII);
// wide text holds what the player reads. ToWide/ToNarrow are not Unicode
// conversions: they copy code values one by one.
#include <string>
#include <vector>

// Whitespace as the C locale classifies it: space, \t, \n, \v, \f, \r.
inline bool IsSpaceChar(char32_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Each byte becomes one unit by sign extension: 0x80..0xFF -> U+FF80..U+FFFF.
std::u16string ToWide(const std::string& text);
// Units below 128 keep their value; every other unit becomes '?'.
std::string ToNarrow(const std::u16string& text);

void TrimLeft(std::string& text);
void TrimRight(std::string& text);
void TrimLeftW(std::u16string& text);
void TrimRightW(std::u16string& text);
// Both ends (convenience for readers).
void Trim(std::string& text);
void TrimW(std::u16string& text);

// Removes "//" line comments, "/* */" block comments (which may span lines)
// and carriage returns, as the string tables need it.
void StripCommentsW(std::u16string& text);

// ASCII-only lower-casing (the C locale's).
std::string ToLowerAscii(std::string text);

// Text after the last '.', lower-cased; empty without a '.'.
std::string GetFileExtension(const std::string& name);
// base = name up to the last '.', extension = lower-cased text after it;
// without a '.', base = name and the extension is empty.
void SplitFileExtension(const std::string& name, std::string& base, std::string& extension);
// Base followed by the suffix, which carries its own '.'.
std::string ReplaceFileExtension(const std::string& name, const std::string& suffix);

// Line feeds, carriage returns and tabs become spaces.
void FlattenLineBreaks(std::string& text);

// "MM:SS" below an hour, else "HH:MM:SS". Negative times count as 0.
std::u16string FormatClock(int seconds);

// Lines ended by a line feed (CR removed when the text has CRLF). Text after
// the last line feed is not returned. The output list is cleared first.
void SplitLines(const std::string& text, std::vector<std::string>& lines);
void SplitLinesW(const std::u16string& text, std::vector<std::u16string>& lines);

// Replaces each "\u" followed by 8 characters (4 pairs read as base-16
// numbers) by those 4 bytes. An escape cut short by the end of the text is
// left as it is.
void DecodeHexEscapes(std::string& text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);
// UTF-8 to UTF-16; a malformed sequence becomes U+FFFD.
std::u16string FromUtf8(const std::string& text);

// Every occurrence replaced, left to right; the inserted text is not searched
// again. Nothing happens for an empty pattern.
void ReplaceAll(std::string& text, const std::string& pattern, const std::string& replacement);
void ReplaceAll(std::u16string& text, const std::u16string& pattern, const std::u16string& replacement);

// Appends the comma-separated pieces (the list is not cleared). Empty pieces
// before a comma are dropped; the piece after the last comma is always added.
void SplitCommaList(const std::string& text, std::vector<std::string>& list);
