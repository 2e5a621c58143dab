#pragma once
#include <string>

// Integer values of a Windows-style ".ini" file ("[Section]" headers and
// "Key=Value" lines; names match without regard to case; lines starting with
// ';' or '#' are comments). The first matching key of the first matching
// section wins.
namespace platform {

// The value of section/key in the text, read as a decimal integer from its
// first characters (sign and digits; anything else gives 0), or fallback when
// the key is absent.
int ParseIniInt(const std::string& text, const std::string& section, const std::string& key, int fallback);

// The same on a file; fallback when the file cannot be read.
int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback);

// The value's text as the key gives it (trimmed, quotes taken off); false
// when the key is absent or the file cannot be read.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key, std::string& value);
bool ReadIniValue(const std::string& path, const std::string& section, const std::string& key, std::string& value);

} // namespace platform
