/*
 * Picks the interface language by probing the translation files in kLanguageCodes order.
 */
#include "App/Language.h"

#include "Services/EngineServices.h"

const char* const kLanguageCodes[11] = {"de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru", "sv"};

std::string ChooseLanguage(const std::function<bool(const std::string& name, std::u16string* text)>& readStrings)
{
    for (const char* code : kLanguageCodes) {
        std::u16string text;
        // A file that is present but empty does not qualify. If only the "fr" and "ru" files hold
        // text, "fr" wins.
        if (readStrings(std::string("strings_") + code + ".txt", &text) && !text.empty())
            return code;
    }
    return std::string();
}

void SelectLanguage()
{
    const std::string code = ChooseLanguage(services::ReadStringsFile);
    // An empty result leaves the file system's language as it was.
    if (!code.empty())
        services::SetLanguage(code);
}
