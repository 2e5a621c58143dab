// Reports through the replaceable sink, and the tests' own capture, expected
// errors and watch over them. (The default sink's bytes on standard error
// are checked on a real run: RunGameTest reads the game's "Frames drawn".)
#include "Core/Diagnostics.h"
#include "TestDiagnostics.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CaptureReports;
using testing_support::DiagnosticCapture;
using testing_support::ExpectedErrors;

TEST(Diagnostics, ReportsReachTheSinkInPlaceWithSeverityAreaAndText)
{
    DiagnosticCapture outer;
    {
        DiagnosticCapture inner;
        EXPECT_EQ(&GetDiagnosticSink(), &inner);
        Report(Severity::Warning, "Level", "Level: colour weight %d is below 0; read as 0\n", -3);
        Report(Severity::Note, "Application", "Frames drawn: %lld\n", 12LL);
        ReportError("no area: %s\n", "short form");
        const std::vector<testing_support::CapturedReport> reports = inner.Reports();
        ASSERT_EQ(reports.size(), 3u);
        EXPECT_EQ(reports[0].severity, Severity::Warning);
        EXPECT_EQ(reports[0].area, "Level");
        EXPECT_EQ(reports[1].severity, Severity::Note);
        EXPECT_EQ(reports[2].severity, Severity::Error);
        EXPECT_EQ(reports[2].area, "");
        EXPECT_EQ(inner.Text(), "Level: colour weight -3 is below 0; read as 0\nFrames drawn: 12\nno area: short form\n");
        EXPECT_EQ(inner.Count(Severity::Error), 1u);
    }
    // The inner capture's end put the outer one back.
    EXPECT_EQ(&GetDiagnosticSink(), &outer);
    Report(Severity::Note, "Test", "after\n");
    EXPECT_EQ(outer.Text(), "after\n");
    EXPECT_STREQ(SeverityName(Severity::Error), "error");
    EXPECT_STREQ(SeverityName(Severity::Warning), "warning");
    EXPECT_STREQ(SeverityName(Severity::Note), "note");
}

TEST(Diagnostics, LongTextIsCutTo1023Characters)
{
    const std::string text = CaptureReports([] { Report(Severity::Note, "Test", "%s", std::string(5000, 'x').c_str()); });
    EXPECT_EQ(text, std::string(1023, 'x'));
}

TEST(Diagnostics, ExpectedErrorsTakeTheirErrorsAndPassTheRestOn)
{
    DiagnosticCapture below;
    {
        ExpectedErrors expected({"is missing"});
        ReportError("Level: \"a.lvl\" is missing or unreadable\n");
        Report(Severity::Error, "Level", "Level: \"b.lvl\" is missing or unreadable\n");
        Report(Severity::Warning, "Level", "Level: \"c.lvl\" is missing (a warning is not taken)\n");
        ReportError("Level: another error\n");
        EXPECT_EQ(expected.Text(), "Level: \"a.lvl\" is missing or unreadable\nLevel: \"b.lvl\" is missing or unreadable\n");
    }
    EXPECT_EQ(below.Text(), "Level: \"c.lvl\" is missing (a warning is not taken)\nLevel: another error\n");
}

TEST(Diagnostics, AnExpectedErrorThatNeverComesFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(ExpectedErrors({"never reported"}), "an expected error holding \"never reported\" was not reported");
    // Any number: none is fine.
    ExpectedErrors({"never reported"}, ExpectedErrors::kAnyNumber);
}

// The watch every test program installs: an error no test took fails the
// running test; warnings and notes do not.
TEST(Diagnostics, AnUnexpectedErrorFailsTheRunningTest)
{
    EXPECT_NONFATAL_FAILURE(ReportError("Planted: an error this test does not expect\n"),
                            "unexpected error report: Planted: an error this test does not expect");
    EXPECT_NONFATAL_FAILURE(Report(Severity::Error, "Level", "Level: planted\n"),
                            "unexpected error report in area \"Level\": Level: planted");
    Report(Severity::Warning, "Test", "Test: a warning fails nothing (shown on standard error)\n");
    Report(Severity::Note, "Test", "Test: nor does a note\n");
}

} // namespace
