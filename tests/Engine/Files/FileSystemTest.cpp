/*
 * Checks FileSystem, which indexes a data folder and a writable user folder and looks files up by
 * bare name, and also checks the text decoding helpers it reads through. Each test gets a fresh
 * temporary root holding empty data and user folders. Files are placed on disk first, and Scan
 * then calls Init to build the index from them. The tests fix which file wins a name, what the
 * scan skips, how language variants are chosen, how writes are scrambled, made atomic, given
 * permissions and refused, how stale save temporaries are cleared, and how narrow and UTF-16 text
 * are decoded.
 */
#include "Files/FileSystem.h"
#include "Files/TextDecoding.h"
#include "Text/StringScrambler.h"
#include "Text/TextUtils.h"
#include "TestDiagnostics.h"
#include "TestPaths.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes)
{
    // Parent folders are created first, so a test can write a nested path in one call; the bytes
    // go out unchanged in binary mode.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file byte for byte; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder part of a node's path, relative to the test's folder.
std::string Where(const FileNode* node, const fs::path& root)
{
    // Null becomes a readable marker, so a failed lookup shows plainly in assertion messages.
    if (!node)
        return "<none>";
    // generic_string uses forward slashes, so the expected paths look the same on every platform.
    return fs::path(node->GetPath()).lexically_relative(root).generic_string();
}

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = testing_support::MakeTempDir("files");
        data = root / "data";
        user = root / "user";
        fs::create_directories(data);
        fs::create_directories(user);
    }
    // Init scans the folders as they stand at that moment, so each test calls this only after its
    // files are in place.
    void Scan() { files.Init(data.string(), user.string()); }

    fs::path root, data, user;
    FileSystem files;
};

TEST_F(FileSystemTest, WhichFileWinsAName)
{
    WriteFile(data / "settings.txt", "data");
    WriteFile(user / "settings.txt", "user");
    WriteFile(data / "a" / "same.txt", "a");
    WriteFile(data / "B" / "same.txt", "b"); // listed after "a": wins
    WriteFile(data / "sub" / "Level001.LVL", "level");
    Scan();

    // The same name in the user folder beats the data folder's copy.
    EXPECT_EQ(Where(files.Find("settings.txt"), root), "user/settings.txt");
    EXPECT_EQ(Where(files.Find("same.txt"), root), "data/B/same.txt");
    // Bare-name lookup: folders in the name are ignored, case does not count.
    const char* names[] = {"level001.lvl", "LEVEL001.lvl", "sub\\Level001.LVL", "other/dir/level001.LVL"};
    for (const char* name : names)
        EXPECT_EQ(Where(files.Find(name), root), "data/sub/Level001.LVL") << name;
    EXPECT_EQ(files.Find(""), nullptr);
    EXPECT_EQ(files.Find("sub"), nullptr); // folders are not indexed
    EXPECT_EQ(files.Find("missing.txt"), nullptr);
    // All five files are indexed, the ones that lose a name included; only Find picks one file per
    // name.
    EXPECT_EQ(files.GetIndex().size(), 5u);
}

TEST_F(FileSystemTest, ThumbsDbAndSymlinksToFoldersAreSkipped)
{
    WriteFile(data / "Thumbs.db", "x");
    WriteFile(data / "thumbs.db" / "inside.txt", "x"); // a folder of that name is not scanned
    WriteFile(data / "pics" / "THUMBS.DB", "x");
    WriteFile(root / "elsewhere" / "linked.txt", "x");
    WriteFile(root / "target.txt", "target");
    fs::create_directory_symlink(root / "elsewhere", data / "linkdir");
    fs::create_symlink(root / "target.txt", data / "link.txt");
    fs::create_symlink(root / "nowhere.txt", data / "dangling.txt");
    Scan();

    // Thumbs.db is skipped whatever its case or folder, and so are the link to a folder and the
    // link that points nowhere.
    EXPECT_EQ(files.Find("thumbs.db"), nullptr);
    EXPECT_EQ(files.Find("inside.txt"), nullptr);
    EXPECT_EQ(files.Find("linked.txt"), nullptr);
    EXPECT_EQ(files.Find("dangling.txt"), nullptr);
    std::string text;
    // A link to an existing file is followed, so its target's text is read.
    EXPECT_TRUE(files.ReadTextFile("link.txt", text, false));
    EXPECT_EQ(text, "target");
}

TEST_F(FileSystemTest, LanguageVariantsComeFirst)
{
    WriteFile(data / "strings.txt", "plain");
    WriteFile(data / "strings_de.txt", "de");
    WriteFile(data / "tutorial.txt", "plain");
    WriteFile(data / "README", "plain");
    WriteFile(data / "README_de.", "de");
    Scan();

    files.SetLanguage("de");
    // The language code is put in front of the extension; "Strings.TXT" becomes "Strings_de.txt",
    // which Find then prefers to the plain file.
    EXPECT_EQ(files.LocalizedName("Strings.TXT"), "Strings_de.txt");
    EXPECT_EQ(Where(files.Find("Strings.TXT"), root), "data/strings_de.txt");
    EXPECT_EQ(Where(files.Find("tutorial.txt"), root), "data/tutorial.txt");
    // A name without an extension gets the suffix followed by a dot, which matches the file
    // README_de. on disk.
    EXPECT_EQ(Where(files.Find("README"), root), "data/README_de.");
    files.SetLanguage("ru");
    // With no file of the chosen language, the plain file is used.
    EXPECT_EQ(Where(files.Find("strings.txt"), root), "data/strings.txt");
    files.SetLanguage("");
    EXPECT_EQ(files.LocalizedName("strings.txt"), "strings.txt");
}

TEST_F(FileSystemTest, WrittenFilesAreStoredScrambledAndFoundLater)
{
    WriteFile(data / "settings.txt", "Sound=0\n");
    Scan();
    const std::string text = "Sound=1\nMusic=0\n";
    // The true flag scrambles the text before it is written; running Scramble over the bytes on
    // disk again gives the plain text back.
    ASSERT_TRUE(files.GetUserRoot().WriteTextFile("settings.txt", text, true));
    std::string onDisk = ReadFile(user / "settings.txt");
    StringScrambler::Scramble(onDisk);
    EXPECT_EQ(onDisk, text);
    std::string back;
    EXPECT_TRUE(files.ReadTextFile("settings.txt", back, true));
    EXPECT_EQ(back, text);
    EXPECT_EQ(Where(files.Find("settings.txt"), root), "user/settings.txt");

    // Rewriting the same name keeps one node; no temporary file stays behind.
    ASSERT_TRUE(files.GetUserRoot().WriteTextFile("SETTINGS.txt", "x=1\n", false));
    EXPECT_EQ(ReadFile(user / "settings.txt"), "x=1\n");
    // The user folder holds only settings.txt, so the replacing write left no temporary file
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1);
    // Two nodes, the data and user copies of settings.txt, even though the rewrite used a name in
    // another case.
    EXPECT_EQ(files.GetIndex().size(), 2u);

    // Wide files: a U+FEFF mark, then the scrambled units, little-endian.
    const std::u16string wide = u"Name=\x00D6laf\n";
    ASSERT_TRUE(files.GetUserRoot().WriteTextFileW("players.txt", wide));
    const std::string bytes = ReadFile(user / "players.txt");
    // Two bytes of mark, then two bytes for each UTF-16 unit.
    ASSERT_EQ(bytes.size(), 2 + 2 * wide.size());
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string back16;
    EXPECT_TRUE(files.ReadTextFileW("players.txt", back16, true));
    EXPECT_EQ(back16, wide);

    // What cannot be written.
    testing_support::ExpectedErrors expected({"Cannot write '../escape.txt': not a plain file name"});
    // Empty content, an empty name, a name that climbs out of the folder, and writing through a
    // file node all fail; of these, only the climbing name is expected to report an error.
    EXPECT_FALSE(files.GetUserRoot().WriteTextFile("empty.txt", "", false));
    EXPECT_FALSE(files.GetUserRoot().WriteTextFile("", "x", false));
    EXPECT_FALSE(files.GetUserRoot().WriteTextFile("../escape.txt", "x", false));
    EXPECT_FALSE(files.Find("settings.txt")->WriteTextFile("x.txt", "x", false)); // a file node
    EXPECT_FALSE(fs::exists(root / "escape.txt"));
}

// The saves are the user folder's own files: an older copy in a sub-folder
// (a backup) is neither read in their place nor indexed at all, and a save
// written over the real file leaves the copy as it was.
TEST_F(FileSystemTest, OnlyTheUserFoldersOwnFilesAreFound)
{
    WriteFile(user / "settings.txt", "real");
    WriteFile(user / "snapshot" / "settings.txt", "old");
    WriteFile(user / "snapshot" / "players.txt", "old players");
    WriteFile(user / "zz" / "deep" / "statistics.txt", "old statistics");
    WriteFile(data / "players.txt", "data players");
    WriteFile(data / "sub" / "deeper" / "level001.lvl", "level"); // the data tree stays whole
    Scan();

    // The user folder's own settings.txt wins, while players.txt is found only in data, because
    // the copy in snapshot is not indexed.
    EXPECT_EQ(Where(files.Find("settings.txt"), root), "user/settings.txt");
    EXPECT_EQ(Where(files.Find("players.txt"), root), "data/players.txt");
    EXPECT_EQ(files.Find("statistics.txt"), nullptr);
    EXPECT_EQ(Where(files.Find("level001.lvl"), root), "data/sub/deeper/level001.lvl");
    // Three nodes: the user settings, the data players file and the level deep in data.
    EXPECT_EQ(files.GetIndex().size(), 3u);

    ASSERT_TRUE(files.GetUserRoot().WriteTextFile("settings.txt", "saved", false));
    ASSERT_TRUE(files.GetUserRoot().WriteTextFile("statistics.txt", "new", false));
    std::string text;
    EXPECT_TRUE(files.ReadTextFile("settings.txt", text, false));
    EXPECT_EQ(text, "saved");
    // A file created by a save is indexed at the top of the user folder, and the older copy deeper
    // down stays untouched.
    EXPECT_EQ(Where(files.Find("statistics.txt"), root), "user/statistics.txt");
    EXPECT_EQ(ReadFile(user / "snapshot" / "settings.txt"), "old");
    EXPECT_EQ(ReadFile(user / "zz" / "deep" / "statistics.txt"), "old statistics");
}

// A write that fails half-way (here: the file-size limit) answers false,
// reports it and leaves the old file whole.
TEST_F(FileSystemTest, FailedWriteKeepsTheOldFile)
{
    WriteFile(user / "settings.txt", "old content\n");
    WriteFile(data / "scores.txt", "data scores\n");
    Scan();

    // With SIGXFSZ ignored, going over the size limit makes the write fail with an error instead
    // of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // An 8-byte limit, while both writes below are 100 bytes long.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool rewritten = true, created = true;
    const std::string errors = testing_support::CaptureReports([&] {
        rewritten = files.GetUserRoot().WriteTextFile("settings.txt", std::string(100, 'n'), false);
        created = files.GetUserRoot().WriteTextFile("scores.txt", std::string(100, 's'), false);
    });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(rewritten);
    EXPECT_FALSE(created);
    EXPECT_NE(errors.find("settings.txt"), std::string::npos) << errors;
    EXPECT_NE(errors.find("scores.txt"), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(user / "settings.txt"), "old content\n");
    EXPECT_FALSE(fs::exists(user / "scores.txt"));
    // Only the original settings.txt remains: neither failed write left a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1); // no temporary left
    // The failed new file does not hide the data file of its name.
    EXPECT_EQ(Where(files.Find("scores.txt"), root), "data/scores.txt");
}

// A written file is always readable and writable by its owner: a replaced
// one keeps its other permissions, a new one gets 0644 as the umask allows.
TEST_F(FileSystemTest, WrittenFilesStayReadableByTheirOwner)
{
    const struct {
        const char* what;
        int oldMode; // -1: no file before
        mode_t umask;
        int mode;
    } cases[] = {
        {"mode 000 replaced", 0000, 022, 0600},
        {"mode 0640 replaced", 0640, 022, 0640},
        {"mode 0444 replaced", 0444, 022, 0644},
        {"new, umask 022", -1, 022, 0644},
        {"new, umask 077", -1, 077, 0600},
        {"new, umask 0277", -1, 0277, 0600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(user / "settings.txt");
        if (c.oldMode >= 0) {
            WriteFile(user / "settings.txt", "old\n");
            fs::permissions(user / "settings.txt", fs::perms(c.oldMode));
        }
        Scan();
        // The umask is changed only around the write and is restored before the assertion, so a
        // failing case cannot leave it set.
        const mode_t saved = ::umask(c.umask);
        const bool written = files.GetUserRoot().WriteTextFile("settings.txt", "new\n", false);
        ::umask(saved);
        ASSERT_TRUE(written);
        EXPECT_EQ(int(fs::status(user / "settings.txt").permissions() & fs::perms::all), c.mode);
    }
}

// A folder where a file is to be written is named, not passed over.
TEST_F(FileSystemTest, AFolderInTheWayOfAWriteIsReported)
{
    fs::create_directories(user / "settings.txt");
    Scan();
    testing_support::ExpectedErrors expected({"settings.txt': a folder has that name"});
    // Both the narrow and the wide write refuse, and the folder that has the name is left in
    // place.
    EXPECT_FALSE(files.GetUserRoot().WriteTextFile("settings.txt", "x\n", true));
    EXPECT_FALSE(files.GetUserRoot().WriteTextFileW("settings.txt", u"x\n"));
    EXPECT_TRUE(fs::is_directory(user / "settings.txt"));
}

// A kill during a save leaves its temporary behind; the next start removes
// those of our own pattern and nothing else.
TEST_F(FileSystemTest, StaleSaveTemporariesAreRemovedWhenTheUserFolderIsOpened)
{
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Stale names are a dot, a file name, ".tmp-" and six letters or digits; each kept name breaks
    // this rule, by a short or long suffix, an underscore, a missing dot or a missing file name.
    const char* stale[] = {".settings.txt.tmp-Ab3xZ9", ".players.txt.tmp-000000"};
    const char* kept[] = {
        "settings.txt",
        ".settings.txt.tmp-short",
        "notes.tmp-abcdef",
        ".settings.txt.tmp-ab_de",
        ".tmp-abcdef",
        ".scores.txt.tmp-abcdefg",
    };
    for (const char* name : stale)
        WriteFile(user / name, "partial");
    for (const char* name : kept)
        WriteFile(user / name, "kept");
    fs::create_directories(user / ".folder.tmp-abcdef");
    // Every entry is aged by an hour, so here only the name decides whether it is removed.
    for (const auto& entry : fs::directory_iterator(user))
        fs::last_write_time(entry.path(), old);
    // Written after the ageing, so this file matches the pattern but is new; only its age keeps
    // it.
    WriteFile(user / ".statistics.txt.tmp-young1", "being written by another copy");

    const std::string errors = testing_support::CaptureReports([&] { Scan(); });
    for (const char* name : stale) {
        EXPECT_FALSE(fs::exists(user / name)) << name;
        // Each removed temporary is named in a report, and none of them is indexed.
        EXPECT_NE(errors.find(name), std::string::npos) << errors;
        EXPECT_EQ(files.Find(name), nullptr) << name;
    }
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(user / name)) << name;
    EXPECT_TRUE(fs::exists(user / ".folder.tmp-abcdef"));
    EXPECT_TRUE(fs::exists(user / ".statistics.txt.tmp-young1"));
    EXPECT_TRUE(fs::exists(data));
}

// A new file never replaces one of its name, even one the tree does not know
// of (made by another process since the scan).
TEST_F(FileSystemTest, NewFilesNeverReplaceOthers)
{
    Scan();
    WriteFile(user / "taken.txt", "another's");
    FileNode& folder = files.GetUserRoot();
    // Exists is returned even though the scan did not see taken.txt, and its content stays as it
    // was.
    EXPECT_EQ(folder.CreateNewFile("taken.txt", "mine", 4), FileNode::NewFile::Exists);
    EXPECT_EQ(ReadFile(user / "taken.txt"), "another's");
    EXPECT_EQ(folder.CreateNewFile("fresh.txt", "mine\n", 5), FileNode::NewFile::Created);
    EXPECT_EQ(ReadFile(user / "fresh.txt"), "mine\n");
    EXPECT_EQ(Where(files.Find("fresh.txt"), root), "user/fresh.txt");
    EXPECT_EQ(folder.CreateNewFile("fresh.txt", "again", 5), FileNode::NewFile::Exists);
    EXPECT_EQ(ReadFile(user / "fresh.txt"), "mine\n");
    // Only taken.txt and fresh.txt remain: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 2); // no temporary left
    testing_support::DiagnosticCapture capture;
    EXPECT_EQ(folder.CreateNewFile("../out.txt", "x", 1), FileNode::NewFile::Failed);
    EXPECT_FALSE(capture.Text().empty());
}

TEST_F(FileSystemTest, WritingWithoutAUserFolderFails)
{
    files.Init(data.string(), (root / "missing").string());
    // With a missing user folder the write fails, a report is made, and nothing gets indexed.
    EXPECT_FALSE(testing_support::CaptureReports([&] { EXPECT_FALSE(files.GetUserRoot().WriteTextFile("settings.txt", "x", false)); }).empty());
    EXPECT_EQ(files.Find("settings.txt"), nullptr);

    FileSystem unset;
    testing_support::ExpectedErrors expected({"Cannot write 'settings.txt': no folder set"});
    // A FileSystem that was never initialised reports that no folder is set.
    EXPECT_FALSE(unset.GetUserRoot().WriteTextFile("settings.txt", "x", false));
}

TEST_F(FileSystemTest, TextReadsAndBinaryData)
{
    WriteFile(data / "crlf.txt", "a\r\nb\rc\r\n");
    WriteFile(data / "lonecr.txt", "a\rb\r");
    WriteFile(data / "marked.txt", "\xEF\xBB\xBFkey = 1\n");
    WriteFile(data / "empty.txt", "");
    WriteFile(data / "odd16.txt", "\xFF\xFE"
                                  "a");
    WriteFile(data / "pic.PNG", "png-bytes");
    WriteFile(data / "x" / "pic.png", "other");
    WriteFile(data / "sound.ogg", "ogg");
    WriteFile(user / "b.webp", "w");
    Scan();

    std::string text = "stale";
    EXPECT_TRUE(files.ReadTextFile("crlf.txt", text, false));
    // This file contains CRLF, and both CRs are gone, including the lone one between b and c.
    EXPECT_EQ(text, "a\nbc\n");
    EXPECT_TRUE(files.ReadTextFile("lonecr.txt", text, false));
    // A file with only lone CRs keeps them as they are.
    EXPECT_EQ(text, "a\rb\r");
    EXPECT_TRUE(files.ReadTextFile("marked.txt", text, false)); // an editor's UTF-8 mark is skipped
    EXPECT_EQ(text, "key = 1\n");
    // An empty file counts as a failed read and empties the output.
    EXPECT_FALSE(files.ReadTextFile("empty.txt", text, false));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(files.ReadTextFile("missing.txt", text, false));
    std::u16string wide = u"stale";
    // An odd number of bytes after the mark fails the wide read and empties its output.
    EXPECT_FALSE(files.ReadTextFileW("odd16.txt", wide, false));
    EXPECT_EQ(wide, u"");

    size_t size = 0;
    // Of pic.PNG and x/pic.png, the later-listed x/pic.png wins the name, so its content is
    // returned.
    const uint8_t* bytes = files.GetFileData("pic.png", size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), "other");
    // The bytes stay cached on the node until FreeFileData releases them.
    EXPECT_FALSE(files.Find("pic.png")->GetBytes().empty()); // cached until freed
    files.FreeFileData("pic.png");
    EXPECT_TRUE(files.Find("pic.png")->GetBytes().empty());
    EXPECT_EQ(files.GetFileData("empty.txt", size), nullptr);
    EXPECT_EQ(files.GetFileData("missing", size), nullptr);

    std::vector<std::string> images = {"stale"};
    files.ListImageFiles(images);
    // The list is replaced rather than added to; it takes images from both folders, both files
    // that share a name, and not the .ogg file.
    EXPECT_EQ(images, (std::vector<std::string> {"b.webp", "pic.png", "pic.PNG"}));
}

TEST_F(FileSystemTest, MissingFoldersGiveAnEmptyIndex)
{
    files.Init((root / "none").string(), (root / "none2").string());
    // Missing folders still count as initialised; the index is simply empty.
    EXPECT_TRUE(files.IsInitialised());
    EXPECT_TRUE(files.GetIndex().empty());
    EXPECT_EQ(files.Find("settings.txt"), nullptr);
}

TEST(TextDecoding, Utf16ByteOrders)
{
    struct Case {
        std::string bytes;
        bool ok;
        std::u16string text;
    };
    // A missing mark is read as little-endian. On failure, DecodeTextW leaves its output
    // untouched, so "stale" survives; this differs from the ReadTextFileW case above.
    const Case cases[] = {
        {std::string("\xFF\xFE"
                     "A\0B\0",
                     6),
         true, u"AB"},
        {std::string("\xFE\xFF\0A\0B", 6), true, u"AB"},
        {std::string("A\0B\0", 4), true, u"AB"},                // no mark: first unit kept
        {std::string("A\0\r\0\n\0\0\0B\0", 10), true, u"A\nB"}, // CR and NUL units dropped
        {std::string("\xFF\xFE", 2), false, u"stale"},
        {std::string("A\0", 2), false, u"stale"},
        {std::string("\xFF\xFE"
                     "A\0B",
                     5),
         false, u"stale"},
        {std::string(), false, u"stale"},
        {std::string("\xFF\xFE\xE9\x00", 4), true, u"\x00E9"},
    };
    for (const Case& c : cases) {
        std::u16string out = u"stale";
        EXPECT_EQ(DecodeTextW(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), out, false), c.ok);
        EXPECT_EQ(out, c.text);
    }
}

TEST(TextDecoding, ScrambledUtf16WithCarriageReturnAndNulUnitsReadsBack)
{
    // Plain units chosen so that their scrambled forms are 13 and 0.
    auto mask = [](size_t i) {
        // Uses the key byte at position i read as signed, multiplies it by i+1 and then by 10, and
        // truncates to 16 bits; the assertion below checks that this gives the same result as
        // ScrambleW for the first two units.
        return static_cast<char16_t>((static_cast<uint32_t>(i + 1) * static_cast<uint32_t>(
                                                                         static_cast<int32_t>(static_cast<signed char>(g_scramblerKey[i])))) *
                                     10u);
    };
    std::u16string plain = {static_cast<char16_t>(mask(0) ^ 13), mask(1), u'x'};
    ASSERT_NE(plain[0], u'\r');
    ASSERT_NE(plain[1], u'\0');
    std::u16string scrambled = plain;
    StringScrambler::ScrambleW(scrambled);
    // Guards the setup: unless the scrambled units really are CR and NUL, the check below would
    // prove nothing.
    ASSERT_EQ(scrambled.substr(0, 2), std::u16string(u"\r\0", 2));
    std::string bytes = "\xFF\xFE";
    for (char16_t u : scrambled) {
        bytes += static_cast<char>(u & 0xFF);
        // Each unit is written low byte first, after an FF FE mark, as little-endian UTF-16.
        bytes += static_cast<char>(u >> 8);
    }
    std::u16string out;
    EXPECT_TRUE(DecodeTextW(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, true));
    // The plain units come back whole only because descrambling runs before CR and NUL units are
    // dropped.
    EXPECT_EQ(out, plain);

    // Narrow: descrambled before line ends are looked at.
    std::string narrow = "a\r\nb\n";
    StringScrambler::Scramble(narrow);
    std::string text;
    DecodeText(reinterpret_cast<const uint8_t*>(narrow.data()), narrow.size(), text, true);
    EXPECT_EQ(text, "a\nb\n");

    // A UTF-8 mark is skipped in front of the scrambled bytes and in front of
    // the descrambled text.
    std::string inner = "\xEF\xBB\xBFk=1";
    StringScrambler::Scramble(inner);
    std::string outer = "k=1";
    StringScrambler::Scramble(outer);
    outer = "\xEF\xBB\xBF" + outer;
    // The mark is skipped both when it sits inside the scrambled bytes and when it sits in front
    // of them.
    for (const std::string& marked : {inner, outer}) {
        DecodeText(reinterpret_cast<const uint8_t*>(marked.data()), marked.size(), text, true);
        EXPECT_EQ(text, "k=1");
    }
}

} // namespace
