/*
 * Drives the external scramble tool, whose path comes from SCRAMBLE_TOOL, through the shell. Its
 * output is checked against the game's FileSystem and StringScrambler. The modes exercised are
 * narrow, wide-from-utf8, wide-to-utf8 and wide, each writing one output file. A non-zero status
 * is expected for malformed input, a missing file or an unknown mode.
 */
#include "Files/FileSystem.h"
#include "Text/StringScrambler.h"
#include "TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int RunTool(const std::string& mode, const fs::path& in, const fs::path& out)
{
    // The tool and each path are wrapped in single quotes so that spaces survive the shell, and
    // the tool's error output is discarded.
    const std::string command = std::string("'") + SCRAMBLE_TOOL + "' " + mode + " '" + in.string() + "' '" +
                                out.string() + "' 2>/dev/null";
    return std::system(command.c_str());
}

// The tool makes files that the game's file system reads back, and opens the
// files the game writes.
TEST(ScrambleTool, RoundTripsWithTheGamesFileSystem)
{
    const fs::path dir = testing_support::MakeTempDir("scramble");
    fs::create_directories(dir / "data");
    std::ofstream(dir / "plain.desc", std::ios::binary) << "Key = value\n";
    // UTF-8 holding one two-byte and one four-byte sequence, so the wide form must carry a
    // surrogate pair.
    std::ofstream(dir / "strings.utf8", std::ios::binary) << "Name=\xC3\x96laf \xF0\x9F\x98\x80\n";

    ASSERT_EQ(RunTool("narrow", dir / "plain.desc", dir / "data" / "game.desc"), 0);
    ASSERT_EQ(RunTool("wide-from-utf8", dir / "strings.utf8", dir / "data" / "players.txt"), 0);
    FileSystem files;
    files.Init((dir / "data").string(), (dir / "user").string());
    std::string narrow;
    EXPECT_TRUE(files.ReadTextFile("game.desc", narrow, true));
    EXPECT_EQ(narrow, "Key = value\n");
    std::u16string wide;
    EXPECT_TRUE(files.ReadTextFileW("players.txt", wide, true));
    EXPECT_EQ(wide, u"Name=\x00D6laf \xD83D\xDE00\n");

    // Back again: the narrow mode is its own inverse, the wide one too.
    ASSERT_EQ(RunTool("narrow", dir / "data" / "game.desc", dir / "back.desc"), 0);
    EXPECT_EQ(ReadFile(dir / "back.desc"), "Key = value\n");
    ASSERT_EQ(RunTool("wide-to-utf8", dir / "data" / "players.txt", dir / "back.utf8"), 0);
    EXPECT_EQ(ReadFile(dir / "back.utf8"), ReadFile(dir / "strings.utf8"));
    // Wide mode run twice on a scrambled file gives the file back byte for byte.
    ASSERT_EQ(RunTool("wide", dir / "data" / "players.txt", dir / "plain16.txt"), 0);
    ASSERT_EQ(RunTool("wide", dir / "plain16.txt", dir / "again16.txt"), 0);
    EXPECT_EQ(ReadFile(dir / "again16.txt"), ReadFile(dir / "data" / "players.txt"));

    // A big-endian input is read in its own byte order.
    std::ofstream(dir / "be.txt", std::ios::binary) << std::string("\xFE\xFF\0A", 4);
    ASSERT_EQ(RunTool("wide", dir / "be.txt", dir / "be.out"), 0);
    std::u16string unit = u"A";
    StringScrambler::ScrambleW(unit);
    // The output starts with a little-endian mark and stores the scrambled unit low byte first,
    // whatever the input's order.
    EXPECT_EQ(ReadFile(dir / "be.out"), std::string("\xFF\xFE") + static_cast<char>(unit[0] & 0xFF) +
                                            static_cast<char>(unit[0] >> 8));

    // Refusals.
    std::ofstream(dir / "odd.txt", std::ios::binary) << "abc";
    // Three bytes cannot form whole UTF-16 units.
    EXPECT_NE(RunTool("wide", dir / "odd.txt", dir / "odd.out"), 0);
    EXPECT_NE(RunTool("narrow", dir / "missing", dir / "x.out"), 0);
    EXPECT_NE(RunTool("sideways", dir / "plain.desc", dir / "x.out"), 0);
}

} // namespace
