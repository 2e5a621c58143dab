// The readers of the player's files and of the game's data on arbitrary
// bytes. The first byte picks the reader, the rest is the file as it lies in
// the data folder (read through the file system, as the game reads it; no
// user folder exists, so nothing is written). The saves must write back what
// they read: the text written after reading any input reads back to the same
// text.
#include "Files/FileSystem.h"
#include "Platform/CursorFile.h"
#include "Platform/IniFile.h"
#include "Scene/BaseScene.h"
#include "Window/WindowGeometry.h"
#include "match3/levels/LevelTutorials.h"
#include "match3/selfplay/AutoTests.h"
#include "progress/Achievements.h"
#include "progress/Buildings.h"
#include "progress/LevelPacks.h"
#include "progress/LivesRefill.h"
#include "progress/Players.h"
#include "progress/SettingsFile.h"
#include "progress/StatisticsFile.h"
#include "records/GameConfig.h"
#include "records/GameSettings.h"
#include "records/GameStatistics.h"
#include "shell/map/Comics.h"
#include "shell/map/MapDrawables.h"
#include "shell/menus/CreditsScene.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string g_dataDir;

// Two buildings for the players' Buildings lists to name.
const char* const kBuildings = "<Building>\n{\n   Name=mill\n   UnlockBuilding={ none, none, well_1 }\n"
                               "   UnlockPrice={ 0, 1, 2 }\n   Drawables0={ mill_0 }\n}\n"
                               "<Building>\n{\n   Name=well\n   UnlockBuilding={ none, mill_1 }\n"
                               "   UnlockPrice={ 0, 3 }\n}\n";
// Progress for packs "a" and "b", whatever packs are loaded.
const char* const kProgress = "<LevelPackProgress>\n{\n   Name=a\n   ProgressMain={ 4, 3, 2, 1 }\n"
                              "   TriesMain={ 1, 2 }\n}\n<LevelPackProgress>\n{\n   Name=b\n"
                              "   ProgressMain={ 2 }\n}\n";

class LayoutScene : public BaseScene {
public:
    LayoutScene() : BaseScene(SceneId::Temp) { m_layoutNames = {"fuzz"}; }
};

// A round trip that changed the text: both texts on standard error, then
// the abort that libFuzzer reports.
template <typename Str>
[[noreturn]] void Mismatch(const Str& first, const Str& second)
{
    for (const Str* text : {&first, &second}) {
        std::string narrow;
        for (auto c : *text)
            narrow += (c >= 0x20 && c < 0x7F) || c == '\n' ? char(c) : '?';
        std::fprintf(stderr, "---- round trip text\n%s\n", narrow.c_str());
    }
    std::abort();
}

void ResetSettingsState()
{
    g_gameSettings = GameSettings();
    ResetSettings();
    g_livesRefillTimer.time = 0;
    g_levelTutorials.ClearCompleted();
}

// What is written after a read, read again and written again, is the same.
void ExpectSettingsRoundTrip()
{
    const std::string first = SettingsToText();
    ResetSettingsState();
    ApplySettingsText(first);
    if (SettingsToText() != first)
        Mismatch(first, SettingsToText());
}

void ReadSettingsFile()
{
    ResetSettingsState();
    ReadSettings("settings.txt");
    ExpectSettingsRoundTrip();
    DestroyLevelPacks();
}

void ReadPlayersFile()
{
    ReadPlayers("players.txt");
    const std::u16string first = PlayersToText();
    DestroyPlayers();
    g_playerBuildings.clear();
    ApplyPlayersText(first, "players.txt");
    if (PlayersToText() != first)
        Mismatch(first, PlayersToText());
    for (const auto& buildings : g_playerBuildings)
        for (const auto& record : buildings->levels)
            IsUpgradeUnlocked(buildings->playerId, *record);
    DestroyPlayers();
    g_playerBuildings.clear();
}

void ReadStatisticsFile()
{
    g_gameStatistics = GameStatistics();
    ReadStatistics("statistics.txt");
    const std::string first = StatisticsToJson();
    g_gameStatistics = GameStatistics();
    MergeStatisticsJson(first);
    if (StatisticsToJson() != first)
        Mismatch(first, StatisticsToJson());
}

void ReadLevelPacksFile()
{
    LoadLevelPacks("levelpacks.desc");
    // The packs' progress through a save and back.
    ResetSettingsState();
    ApplySettingsText(kProgress);
    ExpectSettingsRoundTrip();
    CountTotalStars();
    LevelId last;
    FindLastCompletedLevel(last);
    DestroyLevelPacks();
}

void ReadScoresFile()
{
    ReadScores("scores.txt");
    SumCurrentPlayerScores();
    ClearScores();
}

void ReadBuildingsFile()
{
    ClearDescBuildings();
    LoadBuildings("buildings.desc");
    ApplyPlayersText(u"<UserPlayer>\n{\n   Id=1\n   Buildings={ mill, 1, well, 2, gone, 3 }\n}\nNextPlayerId=2\n",
                     "players.txt");
    for (const auto& buildings : g_playerBuildings) {
        std::vector<std::string> drawables;
        buildings->CollectDrawables(drawables);
        for (const auto& record : buildings->levels)
            IsUpgradeUnlocked(buildings->playerId, *record);
    }
    DestroyPlayers();
    ClearDescBuildings();
    LoadBuildingsText(kBuildings, "fuzz");
}

void ReadMapDecalsFile()
{
    LoadMapDrawables("mapdecals.desc");
    FindMapDrawable("mill_0");
    ClearMapDrawables();
}

void ReadComicsFile()
{
    LoadComics("comics.desc");
    FindLevelComics(1);
    FindUpgradeComics("mill", 1);
    ClearComics();
}

void ReadCredits() { ParseCreditsLines(ReadCreditsFile()); }

void ReadAutoTestsFile()
{
    g_autoTests.clear();
    LoadAutoTests("autotests.desc");
    g_autoTests.clear();
    g_autoTestEnabled = false;
}

void ReadGameplayFile()
{
    ResetGameConfig();
    LoadGameConfig("gameplay.desc");
    for (int action = 0; action < 4; ++action)
        g_gameConfig.UnlockLevel(action);
    ResetGameConfig();
}

void ReadLayoutFile()
{
    LayoutScene scene;
    scene.LoadLayout(true);
    scene.FindControl("title");
}

void ReadAchievementsFile() { LoadAchievementRewards("ar.desc"); }

struct Reader {
    const char* file; // written with the input; null: the input is used directly
    void (*read)();
};

const Reader kReaders[] = {
    {"settings.txt", ReadSettingsFile},
    {"players.txt", ReadPlayersFile},
    {"statistics.txt", ReadStatisticsFile},
    {"levelpacks.desc", ReadLevelPacksFile},
    {"scores.txt", ReadScoresFile},
    {"ar.desc", ReadAchievementsFile},
    {"buildings.desc", ReadBuildingsFile},
    {"mapdecals.desc", ReadMapDecalsFile},
    {"comics.desc", ReadComicsFile},
    {"credits.txt", ReadCredits},
    {"autotests.desc", ReadAutoTestsFile},
    {"gameplay.desc", ReadGameplayFile},
    {"fuzz.desc", ReadLayoutFile},
    {"fuzz.colors", ReadLayoutFile},
    {nullptr, nullptr}, // pinecone.ini
    {nullptr, nullptr}, // cursor.cur
};
constexpr size_t kReaderCount = sizeof kReaders / sizeof kReaders[0];

void WriteDataFile(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream(g_dataDir + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void ReadIni(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string width;
    std::string height;
    const bool widthGiven = platform::FindIniValue(text, "Window", "Width", width);
    const bool given = platform::FindIniValue(text, "Window", "Height", height) || widthGiven;
    const int w = platform::ParseIniInt(text, "Window", "Width", 0);
    const int h = platform::ParseIniInt(text, "Window", "Height", 0);
    const WindowedRect r = ComputeWindowedRect(1920, 1080, true, w, h, given);
    // A size is used only when it is one a window can have.
    if (!r.iniSizeRefused && (w > 0 || h > 0) && (r.clientWidth < kMinWindowWidth || r.clientWidth > kMaxWindowSide))
        std::abort();
}

void ReadCursor(const uint8_t* data, size_t size)
{
    platform::CursorImage image;
    std::string error;
    // The smallest size the game asks for: the scaling is the same for all,
    // and 256 x 256 would cost most of the run.
    if (platform::DecodeCursorFile(data, size, 48, &image, &error) &&
        image.rgba.size() != size_t(image.size) * size_t(image.size) * 4)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char dir[] = "/tmp/readers_fuzz-XXXXXX";
    if (!::mkdtemp(dir))
        std::abort();
    g_dataDir = dir;
    // Every file is there from the start, so the one scan finds them.
    for (const Reader& reader : kReaders)
        if (reader.file)
            WriteDataFile(reader.file, nullptr, 0);
    g_fileSystem.Init(g_dataDir, g_dataDir + "/no-user-folder");
    LoadBuildingsText(kBuildings, "fuzz");
    std::atexit([] {
        for (const Reader& reader : kReaders)
            if (reader.file)
                std::remove((g_dataDir + "/" + reader.file).c_str());
        std::remove(g_dataDir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t pick = data[0] % kReaderCount;
    ++data;
    --size;
    const Reader& reader = kReaders[pick];
    if (reader.file) {
        WriteDataFile(reader.file, data, size);
        reader.read();
        // The layout reads both of its files: the other one must not keep
        // an earlier input.
        if (reader.read == ReadLayoutFile)
            WriteDataFile(reader.file, nullptr, 0);
    } else if (pick == kReaderCount - 2) {
        ReadIni(data, size);
    } else {
        ReadCursor(data, size);
    }
    return 0;
}
