#include "Files/DataFileText.h"

#include "Config/ConfigCheck.h"
#include "Core/Diagnostics.h"
#include "Files/FileSystem.h"

#include <set>

namespace {

// A layout is read again whenever its scene finds no controls: its report is
// given once. Keyed by the file's path and the fault, so a file that
// changes is reported again.
bool FirstTime(const std::string& key)
{
    static std::set<std::string> reported;
    return reported.insert(key).second;
}

} // namespace

bool ReadConfigDataText(const std::string& fileName, std::string& out, bool descramble, const char* area,
                        const char* instead)
{
    out.clear();
    FileNode* node = g_fileSystem.Find(fileName);
    if (!node || !node->ReadText(out, descramble))
        return false;
    const std::string fault = FindConfigTextFault(out);
    if (fault.empty())
        return true;
    std::string plain;
    if (descramble && node->ReadText(plain, false) && FindConfigTextFault(plain).empty()) {
        if (FirstTime(node->GetPath() + "\n(plain)"))
            Report(Severity::Warning, area, "%s: \"%s\" is stored without scrambling; read as plain text\n", area,
                   fileName.c_str());
        out = std::move(plain);
        return true;
    }
    if (FirstTime(node->GetPath() + "\n" + fault))
        Report(Severity::Warning, area, "%s: \"%s\" cannot be read in full (%s); %s\n", area, fileName.c_str(),
               fault.c_str(), instead);
    return true;
}
