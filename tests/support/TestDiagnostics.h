#pragma once
// Reports in the tests. Every test program's main installs a watch as the
// diagnostic sink: each report still goes to standard error, and an error
// report fails the running test unless the test took it with one of these:
//
//   DiagnosticCapture: keeps every report made while it lives, for the test
//   to check (Text is what standard error would have shown);
//   ExpectedErrors: the error reports a test declares it expects, by a piece
//   of their text; each must come at least once while it lives.
#include "Core/Diagnostics.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

struct CapturedReport {
    Severity severity;
    std::string area;
    std::string text;
};

// Every report made while it lives, in place of the sink before it; none of
// them fails the test or reaches standard error. Create it on the test's
// thread; reports may come from any thread.
class DiagnosticCapture : public DiagnosticSink {
public:
    DiagnosticCapture() : m_installed(*this) { }
    void Write(const Diagnostic& diagnostic) override;

    // The texts in order, as standard error would have shown them.
    std::string Text() const;
    std::vector<CapturedReport> Reports() const;
    // How many reports have this severity.
    size_t Count(Severity severity) const;

private:
    mutable std::mutex m_mutex;
    std::vector<CapturedReport> m_reports;
    ScopedDiagnosticSink m_installed; // last: in place once the rest exists
};

// The start of a scene's report of a control its layout lacks. Scene tests
// whose stand-in layouts hold only the controls they use expect it any
// number of times.
constexpr const char* kMissingLayoutControl = "BaseScene::GetControl failed: ";

// The texts of the reports made while the action runs (a capture around it).
std::string CaptureReports(const std::function<void()>& action);

// The errors a test expects while it lives: an error report whose text holds
// one of the patterns is taken (it neither fails the test nor shows); every
// other report goes on to the sink before it. When it ends, a pattern that
// no error report held fails the test, unless any number (none too) was
// declared: for a fixture's stand-in data, which only some of its tests meet.
class ExpectedErrors : public DiagnosticSink {
public:
    enum Times { kAtLeastOnce,
                 kAnyNumber };
    explicit ExpectedErrors(std::vector<std::string> patterns, Times times = kAtLeastOnce);
    ~ExpectedErrors() override;
    void Write(const Diagnostic& diagnostic) override;

    // The texts of the expected errors taken so far, in order.
    std::string Text() const;

private:
    std::vector<std::string> m_patterns;
    Times m_times;
    mutable std::mutex m_mutex;
    std::vector<int> m_met;
    std::string m_text;
    ScopedDiagnosticSink m_installed; // last: in place once the rest exists
};

// The watch the tests' main installs (tests/support/TestMain.cpp) for the
// whole run: reports go on to standard error, and an error report that
// reaches it fails the running test.
class DiagnosticWatch : public testing::EmptyTestEventListener, public DiagnosticSink {
public:
    void OnTestProgramStart(const testing::UnitTest&) override;
    void OnTestProgramEnd(const testing::UnitTest&) override;
    void Write(const Diagnostic& diagnostic) override;

private:
    DiagnosticSink* m_previous = nullptr;
};

} // namespace testing_support
