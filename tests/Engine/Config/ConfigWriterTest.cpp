/*
 * Checks that the narrow and wide config writers produce the same text, byte for byte, from one
 * shared sequence of calls, and that ConfigFile can read that text back. WriteSample drives either
 * writer through its template parameter, and kSampleText is the output both must match. In that
 * text a section is its name line followed by braces, and its contents are indented three spaces
 * for each level. Lists are written as "{ a, b }", or "{ }" when empty, and booleans as 1 or 0.
 * The read-back test also shows the format's limits: on reading, a value is cut at "//".
 */
#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"
#include "Text/TextUtils.h"

#include <gtest/gtest.h>

namespace {

// The same calls on the narrow and on the wide writer.
template <typename Writer>
void WriteSample(Writer& root)
{
    root.WriteBool("Sound", true);
    // BeginSection hands back a child writer. Inner is ended into timer before timer is ended into
    // root, which is why the expected text has <Inner> nested inside <LivesRefillTimer>.
    Writer timer = root.BeginSection("<LivesRefillTimer>");
    timer.WriteInt64("Time", 0);
    Writer inner = timer.BeginSection("<Inner>");
    inner.WriteBool("Off", false);
    timer.EndSection(inner);
    root.EndSection(timer);
    root.WriteIntList("Money", {0, 0, 5});
    root.WriteIntList("Empty", {});
    root.WriteIntList("One", {7});
    root.WriteInt("Neg", -1);
    root.WriteInt64("Big", 4294967296LL);
    // The trailing space is written as it stands ("Path=a b \n") and survives the read back.
    root.WriteString("Path", "a b ");
    Writer empty = root.BeginSection("<Empty>");
    root.EndSection(empty);
}

const char* const kSampleText = "Sound=1\n"
                                "<LivesRefillTimer>\n"
                                "{\n"
                                "   Time=0\n"
                                "   <Inner>\n"
                                "   {\n"
                                "      Off=0\n"
                                "   }\n"
                                "}\n"
                                "Money={ 0, 0, 5 }\n"
                                "Empty={ }\n"
                                "One={ 7 }\n"
                                "Neg=-1\n"
                                "Big=4294967296\n"
                                "Path=a b \n"
                                "<Empty>\n"
                                "{\n"
                                "}\n";

TEST(ConfigWriter, ExactBytes)
{
    ConfigWriter narrow;
    WriteSample(narrow);
    EXPECT_EQ(narrow.GetText(), kSampleText);

    ConfigWriterW wide;
    WriteSample(wide);
    EXPECT_EQ(wide.GetText(), ToWide(kSampleText));

    // The constructor's argument is the starting indent in spaces: 3 gives "   K=2". Nesting in
    // kSampleText indents by the same three spaces per level.
    ConfigWriter indented(3);
    indented.WriteInt("K", 2);
    EXPECT_EQ(indented.GetText(), "   K=2\n");
}

TEST(ConfigWriter, ReadsBackWithinTheFormatsLimits)
{
    ConfigWriter root;
    WriteSample(root);
    ConfigFile doc(root.GetText());
    int money = 0;
    std::vector<int> list;
    EXPECT_TRUE(doc.GetIntList("Money", list));
    EXPECT_EQ(list, (std::vector<int> {0, 0, 5}));
    EXPECT_TRUE(doc.GetIntList("Empty", list));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(doc.GetInt("Neg", money));
    EXPECT_EQ(money, -1);
    EXPECT_EQ(*doc.FindValue("Path"), "a b ");
    ConfigFile timer;
    ASSERT_TRUE(doc.FindSection("<LivesRefillTimer>", timer));
    // Starting from -5 proves that GetInt64 actually stored the 0 it read.
    int64_t time = -5;
    EXPECT_TRUE(timer.GetInt64("Time", time));
    EXPECT_EQ(time, 0);
    ConfigFile inner;
    EXPECT_TRUE(timer.FindSection("<Inner>", inner));
    EXPECT_EQ(*inner.FindValue("Off"), "0");

    ConfigWriterW wide;
    wide.WriteWString("Name", u"a//b");
    // The non-ASCII character U+00D6 goes out unchanged in the wide text and comes back unchanged.
    wide.WriteWString("Who", u"\x00D6laf");
    EXPECT_EQ(wide.GetText(), u"Name=a//b\nWho=\x00D6laf\n");
    ConfigFileW back(wide.GetText());
    EXPECT_EQ(*back.FindValue("Name"), u"a"); // "//" starts a comment on reading
    EXPECT_EQ(*back.FindValue("Who"), u"\x00D6laf");
}

} // namespace
