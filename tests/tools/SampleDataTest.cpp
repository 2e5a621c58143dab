// The generated sample data set: reproducible, complete, and readable by the
// game's own readers without a diagnostic.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Config/ConfigFile.h"
#include "CursorFile.h"
#include "Files/FileSystem.h"
#include "Image/ImageDecoders.h"
#include "Sound/OggDecoder.h"
#include "Sound/SoundFiles.h"
#include "Sound/SoundManager.h"
#include "Text/TextUtils.h"
#include "TestPaths.h"
#include "TestDiagnostics.h"

namespace fs = std::filesystem;
using testing_support::MakeTempDir;
using testing_support::SampleDataDir;

namespace {

// Maps the name of each entry directly inside dir, not recursively, to its full contents. Reading
// in binary mode keeps the bytes exact, and keying by file name lets two folders be compared name
// by name.
std::map<std::string, std::string> ReadFolder(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

std::string Lower(std::string s)
{
    // Each char passes through unsigned char, so bytes above 127 never reach tolower as negative
    // values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Extension(const std::string& name)
{
    // Uses the text after the last dot, lower-cased, and gives "" when there is no dot: "Game.ANI"
    // gives "ani", and "a.b.png" gives "png".
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : Lower(name.substr(dot + 1));
}

bool IsScrambled(const std::string& name)
{
    // Tells whether a data file is stored scrambled. The one named exception, "autotests.desc", is
    // checked before the extension rules, so it reads as plain even though ".desc" files are
    // otherwise scrambled. For example, "obstacles.desc" is scrambled.
    const std::string ext = Extension(name);
    if (name == "autotests.desc")
        return false;
    return ext == "desc" || ext == "preload" || ext == "ani" || ext == "lvl" || ext == "m" || ext == "colors" ||
           name == "scores.txt";
}

// Every other ".txt" of the data set is a UTF-16 string table.
bool IsStringTable(const std::string& name)
{
    // scores.txt is excluded because IsScrambled treats it as scrambled narrow text, not as a
    // UTF-16 table.
    return Extension(name) == "txt" && name != "scores.txt";
}

// Splits with getline. Adjacent separators give empty parts, so "a  b" on ' ' gives "a", "", "b".
// A trailing separator adds no empty last part, so "a\n" gives only "a". An empty text gives no
// parts.
std::vector<std::string> SplitString(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

bool IsPrintableText(const std::string& text)
{
    // Accepts only newline, tab and ASCII 32 to 126, so a carriage return or any byte of 127 or
    // more fails. An empty text passes.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c == '\n' || c == '\t' || (c >= 32 && c < 127); });
}

// A file system over the data folder and an empty user folder.
struct DataFixture : testing::Test {
    // The check on game.ani makes a missing generation step fail at once with the folder in the
    // message. Without it, every test would fail later on unrelated lookups. Each test gets a
    // fresh user folder.
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(SampleDataDir()) / "game.ani")) << "no generated data in " << SampleDataDir();
        files.Init(SampleDataDir(), MakeTempDir("sampledata-user"));
    }
    // Reads a config document the way the start-up loader does: descrambled
    // when the file is stored scrambled, line breaks flattened.
    ConfigFile Read(const std::string& name, bool flatten = true)
    {
        std::string text;
        FileNode* node = files.Find(name);
        // When the file is missing, this records a failure but carries on, so the test gets an
        // empty ConfigFile rather than a crash.
        EXPECT_NE(node, nullptr) << name;
        if (node) {
            EXPECT_TRUE(node->ReadText(text, IsScrambled(name))) << name;
        }
        // Passing flatten as false keeps the line breaks for documents whose values span several
        // lines, such as the level fields and atlas descriptions.
        if (flatten)
            FlattenLineBreaks(text);
        return ConfigFile(text);
    }
    std::vector<std::string> List(const std::string& file, const std::string& key)
    {
        std::vector<std::string> list;
        // When the key is absent, this reports a failure and returns an empty list, so a loop over
        // the result simply does nothing.
        EXPECT_TRUE(Read(file).GetStringList(key, list)) << file << " has no " << key;
        return list;
    }
    bool Has(const std::string& name) const { return files.Find(name) != nullptr; }

    // This file system is set up separately for each test, over the generated data and a fresh
    // user folder.
    FileSystem files;
};

} // namespace

TEST(SampleData, RegeneratingGivesIdenticalBytes)
{
    // Runs the generator again into a fresh folder and compares the result with the build's copy
    // byte for byte. The paths are quoted so that folders with spaces still work.
    const std::string out = MakeTempDir("sampledata-again");
    const std::string command = std::string("\"") + SAMPLEDATA_TOOL + "\" --text \"" + SAMPLEDATA_TEXT_DIR +
                                "\" --out \"" + out + "\"";
    // std::system returns 0 only when the tool exits successfully, so a failed run stops the test
    // before any comparison.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto first = ReadFolder(SampleDataDir());
    const auto second = ReadFolder(out);
    // Comparing the counts first catches extra files in the new run. The loop then catches files
    // that are missing or different.
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        auto it = second.find(name);
        ASSERT_NE(it, second.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name << " differs between two runs";
    }
}

TEST_F(DataFixture, EveryFileLoadsThroughTheGameReadersWithoutDiagnostic)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(SampleDataDir()))
        names.push_back(entry.path().filename().string());
    // Sorting fixes the order of the reports, so the results read the same on every platform's
    // directory order.
    std::sort(names.begin(), names.end());
    // A minimum above 100 catches a generation that produced only a handful of files.
    ASSERT_GT(names.size(), 100u);

    // One capture spans every file, and the check at the end fails if any reader printed a
    // diagnostic.
    testing_support::DiagnosticCapture capture;
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const std::string ext = Extension(name);
        size_t size = 0;
        // Data comes through the game's file system, so scrambled storage is handled the way the
        // game handles it. Each buffer is freed at the end of its pass.
        const uint8_t* bytes = files.GetFileData(name, size);
        ASSERT_NE(bytes, nullptr);
        if (ext == "png" || ext == "jpg" || ext == "webp") {
            const DecodedImage image = DecodeImage(ext, bytes, size);
            EXPECT_TRUE(image.ok());
        } else if (ext == "ogg") {
            // rfind with position 0 tests for a prefix. Files starting with "music_" are opened as
            // streams, and every other ogg is decoded whole as a sample.
            if (name.rfind("music_", 0) == 0) {
                EXPECT_NE(OpenOggStream(bytes, size), nullptr);
            } else {
                EXPECT_NE(DecodeOggSample(bytes, size), nullptr);
            }
        } else if (ext == "json") {
            Json::Value root;
            Json::CharReaderBuilder builder;
            std::string errors;
            std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
            // The JSON must parse and carry the three top-level members that skeleton data needs:
            // bones, slots and animations.
            EXPECT_TRUE(reader->parse(reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(bytes) + size,
                                      &root, &errors))
                << errors;
            EXPECT_TRUE(root.isMember("bones") && root.isMember("slots") && root.isMember("animations"));
        } else if (ext == "cur") {
            // Each cursor is decoded at five target sizes, and the decoded size must equal the
            // size asked for.
            for (int target : {48, 64, 96, 128, 256}) {
                platform::CursorImage cursor;
                std::string error;
                EXPECT_TRUE(platform::DecodeCursorFile(bytes, size, target, &cursor, &error)) << error;
                EXPECT_EQ(cursor.size, target);
            }
        } else if (IsStringTable(name)) {
            EXPECT_TRUE(size > 2 && bytes[0] == 0xFF && bytes[1] == 0xFE); // little-endian byte-order mark
            std::u16string text;
            EXPECT_TRUE(files.Find(name)->ReadTextW(text, false));
        } else {
            // Every other file is narrow text, scrambled or plain as its kind
            // says; read with the wrong flag it would not be printable.
            std::string text;
            EXPECT_TRUE(files.Find(name)->ReadText(text, IsScrambled(name)));
            EXPECT_TRUE(IsPrintableText(text));
            // Shaders, fonts and Spine atlases are not in config format and are skipped here.
            // Every other text file must give at least one entry or one section.
            if (ext != "glsl" && ext != "fnt" && ext != "atlas") {
                ConfigFile doc(text);
                EXPECT_FALSE(doc.entries.empty() && doc.sections.empty());
            }
        }
        files.FreeFileData(name);
    }
    // Any text captured from any reader fails the test.
    EXPECT_EQ(capture.Text(), "");
}

TEST_F(DataFixture, ListsNameFilesThatExist)
{
    // Every sound the engine plays by table, and every sound a list names.
    for (const char* name : g_effectSoundFiles)
        EXPECT_TRUE(Has(name)) << name;
    for (const char* name : g_eventSoundFiles)
        EXPECT_TRUE(Has(name)) << name;
    for (const char* name : g_musicFiles)
        EXPECT_TRUE(Has(name)) << name;
    EXPECT_TRUE(Has(g_mapUpgradeSoundFile));
    for (const auto& name : List("sounds.preload", "PreloadedSounds"))
        EXPECT_TRUE(Has(name)) << name;

    // Covers each texture named under the three preload keys, then a fixed set of pictures that
    // the game names directly.
    for (const char* key : {"PreloadedTextures", "GameTextures", "AdditionalTextures"})
        for (const auto& name : List("textures.preload", key))
            EXPECT_TRUE(Has(name)) << key << ": " << name;
    for (const char* name : {"border_in.png", "border_out.png", "border_water_in.png", "border_water_out.png",
                             "seltile.png", "seltile_apply.png", "tilelocked.png", "tile0water.png", "board.png",
                             "m3field2.png", "back0.jpg", "elementf0.png", "goal_chip1.png", "goal_drop.png",
                             "goal_obstacle.png", "goal_object.png", "cursor.cur"})
        EXPECT_TRUE(Has(name)) << name;
    for (const auto& name : List("animations.desc", "Match3ModeAtlases"))
        EXPECT_TRUE(Has(name)) << name;

    // Animations and Atlases are parallel lists, so their lengths must match. Each entry needs its
    // ".json" skeleton or ".atlas" file.
    for (const char* list : {"game.ani", "common.ani"}) {
        const auto animations = List(list, "Animations");
        const auto atlases = List(list, "Atlases");
        EXPECT_EQ(animations.size(), atlases.size()) << list;
        for (const auto& name : animations)
            EXPECT_TRUE(Has(name + ".json")) << name;
        for (const auto& name : atlases)
            EXPECT_TRUE(Has(name + ".atlas")) << name;
    }

    // Fonts and their pages.
    const auto fonts = List("fonts.desc", "Fonts");
    // Exactly two fonts are expected.
    ASSERT_EQ(fonts.size(), 2u);
    for (const auto& font : fonts) {
        std::string text;
        ASSERT_TRUE(files.ReadTextFile(font, text, false));
        std::string page;
        // Scans each line of the font description that starts with "page " and takes its file=
        // value. With several page lines, only the last one is checked.
        for (const auto& line : SplitString(text, '\n'))
            if (line.rfind("page ", 0) == 0)
                GetKeyValueToken(line, "file=", page);
        EXPECT_TRUE(Has(page)) << font << " page " << page;
    }

    // Texture atlases and obstacles.
    for (const auto& atlas : List("textures.atlases", "TextureAtlases")) {
        ConfigFile body;
        // The atlas description is read without flattening. Its <TextureAtlas> body must name a
        // Texture that exists.
        ConfigFile doc = Read(atlas, false);
        ASSERT_TRUE(doc.FindSection("<TextureAtlas>", body)) << atlas;
        std::string page;
        EXPECT_TRUE(body.GetString("Texture", page));
        EXPECT_TRUE(Has(page)) << page;
    }
    ConfigFile obstacles = Read("obstacles.desc");
    ConfigFile desc;
    int count = 0;
    // NextSection steps through each <DescObstacle> in turn. Every obstacle needs a skeleton named
    // "obstacle_" plus its Name, and there must be exactly six obstacles.
    while (obstacles.NextSection("<DescObstacle>", desc)) {
        ++count;
        std::string name;
        ASSERT_TRUE(desc.GetString("Name", name));
        EXPECT_TRUE(Has("obstacle_" + name + ".json")) << name;
        for (const char* key : {"HitSound", "DieSound", "MoveSound", "GenerateSound"}) {
            std::string sound;
            // Sound keys are optional, so only the ones present are checked.
            if (desc.GetString(key, sound)) {
                EXPECT_TRUE(Has(sound)) << name << " " << key << " " << sound;
            }
        }
    }
    EXPECT_EQ(count, 6);
}

TEST_F(DataFixture, SkeletonsUseRegionsOfTheirAtlasAndHaveTheNamedAnimations)
{
    // Regions of every Spine atlas, then every attachment path of every skeleton.
    std::map<std::string, std::set<std::string>> regions;
    // Region names are collected once per atlas, because several skeletons can share one atlas.
    // The loop stops at the shorter of the two lists.
    for (const char* list : {"game.ani", "common.ani"}) {
        const auto animations = List(list, "Animations");
        const auto atlases = List(list, "Atlases");
        for (size_t i = 0; i < animations.size() && i < atlases.size(); ++i) {
            std::set<std::string>& names = regions[atlases[i]];
            if (names.empty()) {
                std::string text;
                ASSERT_TRUE(files.ReadTextFile(atlases[i] + ".atlas", text, false));
                // A region name is a non-empty line with neither ':' nor '.'. Property lines
                // contain ':' and page file names contain '.'.
                for (const auto& line : SplitString(text, '\n'))
                    if (!line.empty() && line.find(':') == std::string::npos && line.find('.') == std::string::npos)
                        names.insert(line);
            }
            std::string text;
            ASSERT_TRUE(files.ReadTextFile(animations[i] + ".json", text, false));
            Json::Value root;
            ASSERT_TRUE(Json::Reader().parse(text, root)) << animations[i];
            // Walks every skin, slot and attachment. An attachment without "path" gives an empty
            // string, and no region matches that, so it fails as well.
            for (const auto& skin : root["skins"].getMemberNames())
                for (const auto& slot : root["skins"][skin].getMemberNames())
                    for (const auto& attachment : root["skins"][skin][slot].getMemberNames()) {
                        const std::string path = root["skins"][skin][slot][attachment]["path"].asString();
                        EXPECT_TRUE(names.count(path)) << animations[i] << " uses " << path;
                    }
        }
    }

    // Parses the skeleton again on each call and returns the names of its animations. If the file
    // is unreadable, the set is empty and every lookup on it fails.
    auto animationsOf = [&](const std::string& skeleton) {
        std::string text;
        EXPECT_TRUE(files.ReadTextFile(skeleton + ".json", text, false)) << skeleton;
        Json::Value root;
        Json::Reader().parse(text, root);
        const auto names = root["animations"].getMemberNames();
        return std::set<std::string>(names.begin(), names.end());
    };
    const char* chipAnimations[] = {"stand", "hint", "UpAndDown", "break", "complete", "idle1", "idle2", "explosion"};
    for (const char* skeleton : {"chips", "diamond", "drop", "boomerang", "bomb"})
        for (const char* anim : chipAnimations)
            EXPECT_TRUE(animationsOf(skeleton).count(anim)) << skeleton << " " << anim;
    // Builds names such as "bonus3_hint" for the spear's four bonuses.
    for (int bonus = 1; bonus <= 4; ++bonus)
        for (const char* anim : chipAnimations)
            EXPECT_TRUE(animationsOf("spear").count("bonus" + std::to_string(bonus) + "_" + anim));
    // Bonuses 5 and 6 live on the machete and also need a "_create" animation, such as
    // "bonus5_create".
    for (int bonus = 5; bonus <= 6; ++bonus) {
        EXPECT_TRUE(animationsOf("machete").count("bonus" + std::to_string(bonus) + "_create"));
        for (const char* anim : chipAnimations)
            EXPECT_TRUE(animationsOf("machete").count("bonus" + std::to_string(bonus) + "_" + anim));
    }
    for (int v = 1; v <= 4; ++v)
        EXPECT_TRUE(animationsOf("chips_break").count("break" + std::to_string(v)));
    // Each obstacle needs stand, idle1 and idle2 for hit points 1 to 3. For example,
    // "obstacle_rope" must have "stand1", "idle21" and "idle23".
    for (const char* name : {"rope", "wooden_box", "metal_box", "truck1", "truck2", "boxgen"})
        for (int hp = 1; hp <= 3; ++hp)
            for (const char* anim : {"stand", "idle1", "idle2"})
                EXPECT_TRUE(animationsOf(std::string("obstacle_") + name).count(anim + std::to_string(hp))) << name << anim << hp;
    EXPECT_TRUE(animationsOf("obstacle_truck1").count("move_left_up2"));
    EXPECT_TRUE(animationsOf("obstacle_boxgen").count("generate3"));
    EXPECT_TRUE(animationsOf("diamond").count("break_effect_fly"));
    EXPECT_TRUE(animationsOf("totems").count("stand2"));
    EXPECT_TRUE(animationsOf("drop_arrow").count("idle2"));
}

TEST_F(DataFixture, LevelsTogetherUseEveryGoalObstacleAndCellKind)
{
    std::set<std::string> seen; // features met in the levels
    int levels = 0;
    // Level files are numbered from 1 upward until the first missing one. The padding gives 7 as
    // "level007.lvl" and 12 as "level012.lvl".
    for (int number = 1; Has("level" + std::string(number < 10 ? "00" : "0") + std::to_string(number) + ".lvl");
         ++number) {
        const std::string file = "level" + std::string(number < 10 ? "00" : "0") + std::to_string(number) + ".lvl";
        SCOPED_TRACE(file);
        ++levels;
        // Read without flattening, because the Field value spans nine lines.
        ConfigFile doc = Read(file, false);
        ASSERT_FALSE(doc.sections.empty());
        // The first section must be <Level>, and its body is parsed as a document of its own.
        ASSERT_EQ(doc.sections[0].name, "<Level>");
        ConfigFile level(doc.sections[0].body);
        std::string field;
        ASSERT_TRUE(level.GetString("Field", field));
        const auto rows = SplitString(field, '\n');
        // A field is 9 rows of 12 space-separated codes. Each character of each code counts as one
        // feature.
        ASSERT_EQ(rows.size(), 9u);
        for (const auto& row : rows) {
            const auto codes = SplitString(row, ' ');
            ASSERT_EQ(codes.size(), 12u) << row;
            for (const auto& code : codes)
                for (char c : code)
                    seen.insert(std::string(1, c));
        }
        std::vector<int> moves;
        // FullMoves must be present and non-empty, and its first value must be positive.
        EXPECT_TRUE(level.GetIntList("FullMoves", moves) && !moves.empty() && moves[0] > 0);
        std::string background;
        if (level.GetString("Background", background)) {
            EXPECT_TRUE(Has(background)) << background;
        }
        // A goal key counts as used when it is present, whatever its value.
        for (const char* key : {"ChipsToCut", "DropsToFall", "DestroyObstaclesRequired", "ScoreRequired", "Puzzle"})
            if (level.FindEntry(key) != level.entries.end())
                seen.insert(key);
        ConfigFile section;
        if (level.FindSection("<FieldObjects>", section))
            seen.insert("objects");
        if (level.FindSection("<Tutorial>", section))
            seen.insert("tutorial");
    }
    EXPECT_GE(levels, 10);
    // Each goal, section and cell character listed here must appear in at least one level.
    for (const char* feature : {"ChipsToCut", "DropsToFall", "DestroyObstaclesRequired", "ScoreRequired", "objects",
                                "tutorial", "-", "+", "=", "b", "d", "a", "e", "f", "g", "h", "i", "j", "k", "m",
                                "t", "s", "y", "x", "w"})
        EXPECT_TRUE(seen.count(feature)) << "no level uses " << feature;

    ConfigFile packs = Read("levelpacks.desc");
    ConfigFile pack;
    std::set<int> packed;
    // The level numbers from all packs are merged into a set, and the count of distinct numbers
    // must equal the number of level files found.
    while (packs.NextSection("<LevelPack>", pack)) {
        std::vector<int> numbers;
        EXPECT_TRUE(pack.GetIntList("Levels", numbers));
        packed.insert(numbers.begin(), numbers.end());
    }
    EXPECT_EQ(static_cast<int>(packed.size()), levels);
}

// Every preloaded, table-named and music file through the sound manager over
// the real back-end on SDL's dummy driver, without a diagnostic; a file the
// back-end rejects is skipped quietly by the manager, so each handle is checked.
TEST(SampleSounds, LoadThroughTheSoundManager)
{
    // This test uses the global file system rather than the fixture, because it drives the game's
    // SoundManager.
    g_fileSystem.Init(SampleDataDir(), MakeTempDir("sampledata-sound"));
    // The dummy driver is set before Init, so no audio device is needed. The value 1 overwrites
    // any value already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    testing_support::DiagnosticCapture capture;
    {
        SoundManager sounds;
        sounds.Init();
        sounds.LoadPreloadedSamples();
        std::vector<std::string> samples;
        {
            std::string text;
            // sounds.preload is read with the scrambled flag, matching IsScrambled for ".preload"
            // files.
            EXPECT_TRUE(g_fileSystem.ReadTextFile("sounds.preload", text, true));
            FlattenLineBreaks(text);
            EXPECT_TRUE(ConfigFile(text).GetStringList("PreloadedSounds", samples));
        }
        // Names already preloaded may be loaded again here. Every handle is checked regardless.
        samples.insert(samples.end(), std::begin(g_effectSoundFiles), std::end(g_effectSoundFiles));
        samples.insert(samples.end(), std::begin(g_eventSoundFiles), std::end(g_eventSoundFiles));
        samples.push_back(g_mapUpgradeSoundFile);
        for (const std::string& name : samples) {
            sounds.LoadSample(name);
            EXPECT_NE(sounds.SampleHandle(name), SoundHostImpl::kNoHandle) << name;
        }
        for (const char* name : g_musicFiles) {
            sounds.LoadMusic(name);
            EXPECT_NE(sounds.MusicHandle(name), SoundHostImpl::kNoHandle) << name;
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(capture.Text(), "");
}
