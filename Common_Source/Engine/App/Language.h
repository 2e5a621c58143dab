#pragma once
#include <functional>
#include <string>

// The languages tried, in this order; the first whose "strings_" + code +
// ".txt" exists and is not empty becomes the file system's language.
extern const char* const kLanguageCodes[11];

// The code chosen with readStrings (file name -> text; false when missing),
// or an empty string when no language qualifies.
std::string ChooseLanguage(const std::function<bool(const std::string& name, std::u16string* text)>& readStrings);

// Chooses through the file system and sets the language there.
void SelectLanguage();
