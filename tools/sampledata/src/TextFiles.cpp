// The plain text sources under text/ stored as the game reads them: scrambled,
// plain, or as UTF-16 string tables.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "DataSet.h"
#include "Generators.h"

namespace {

// How a text file is put into the data set; Unknown makes StoreTextFiles report the file.
enum class Storage { Scrambled,
                     Plain,
                     Utf16,
                     Unknown };

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return s;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Which files are stored scrambled, plain or as UTF-16 follows the engine's
// table of stored text.
Storage StorageOf(const std::string& fileName)
{
    const std::string name = Lower(fileName);
    // The extension is the part after the last dot, lowercased: Level01.LVL gives lvl, and a name
    // with no dot gives an empty extension.
    const std::string ext = name.find('.') == std::string::npos ? "" : name.substr(name.rfind('.') + 1);
    // These prefixes are checked first, so strings*.txt becomes UTF-16 while scores.txt falls
    // through to scrambled.
    if (StartsWith(name, "strings") || StartsWith(name, "comics") || StartsWith(name, "tutorial") ||
        StartsWith(name, "credits")) {
        if (ext == "txt")
            return Storage::Utf16;
    }
    if (name == "textures.atlases" || name == "autotests.desc" || ext == "glsl" || ext == "texatlas" ||
        ext == "fnt")
        return Storage::Plain;
    if (ext == "desc" || ext == "preload" || ext == "ani" || ext == "lvl" || ext == "colors" || ext == "m" ||
        ext == "sprite" || name == "scores.txt")
        return Storage::Scrambled;
    return Storage::Unknown;
}

} // namespace

void StoreTextFiles(DataSet& data, const std::filesystem::path& textDir)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // Any iteration error stops the walk and, through ec, fails the whole step.
    for (auto it = fs::recursive_directory_iterator(textDir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec)
            break;
        if (it->is_regular_file())
            files.push_back(it->path());
    }
    if (ec || files.empty()) {
        data.Fail("no text files under " + textDir.string());
        return;
    }
    // Sorting fixes the order in which files are added, whatever order the directory listing
    // gives.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // Sources may be edited on any system: the game's files use line feeds.
        text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
        // Only the file name is used as the key, so the subfolder a file sits in does not matter.
        const std::string name = path.filename().string();
        switch (StorageOf(name)) {
        case Storage::Scrambled: data.AddScrambled(name, std::move(text)); break;
        case Storage::Plain: data.Add(name, std::move(text)); break;
        case Storage::Utf16: data.AddUtf16(name, text); break;
        case Storage::Unknown:
            // An unknown file is reported and skipped, and the loop goes on with the rest.
            data.Fail("text file " + name + " has no known storage (scrambled, plain or UTF-16); "
                                            "add its kind to StorageOf in tools/sampledata/src/TextFiles.cpp");
            break;
        }
    }
}
