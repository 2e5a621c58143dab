/*
 * Three diagnostic sinks. DiagnosticCapture and ExpectedErrors install themselves through their
 * last member for as long as they live, and the previous sink comes back when they end.
 * DiagnosticWatch is installed for the whole program; it copies every report to standard error and
 * fails the test on an error. ExpectedErrors hands what it does not take to the sink before it, so
 * unmatched errors still reach the watch. Each mutex guards its object's state against reports
 * from other threads.
 */
#include "TestDiagnostics.h"

namespace testing_support {

// ---- capture

void DiagnosticCapture::Write(const Diagnostic& diagnostic)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Area and text become owned strings, so the report outlives the Diagnostic.
    m_reports.push_back({diagnostic.severity, diagnostic.area, diagnostic.text});
}

std::string DiagnosticCapture::Text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    for (const CapturedReport& report : m_reports)
        text += report.text;
    return text;
}

std::vector<CapturedReport> DiagnosticCapture::Reports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

size_t DiagnosticCapture::Count(Severity severity) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    size_t count = 0;
    for (const CapturedReport& report : m_reports)
        count += report.severity == severity ? 1 : 0;
    return count;
}

std::string CaptureReports(const std::function<void()>& action)
{
    // The capture is installed only for the action's duration and removed when it goes out of
    // scope on return.
    DiagnosticCapture capture;
    action();
    return capture.Text();
}

// ---- expected errors

ExpectedErrors::ExpectedErrors(std::vector<std::string> patterns, Times times)
    : m_patterns(std::move(patterns)),
      m_times(times),
      m_met(m_patterns.size(), 0),
      m_installed(*this)
{
}

ExpectedErrors::~ExpectedErrors()
{
    if (m_times == kAnyNumber)
        return;
    for (size_t i = 0; i < m_patterns.size(); ++i)
        EXPECT_GT(m_met[i], 0) << "an expected error holding \"" << m_patterns[i] << "\" was not reported";
}

void ExpectedErrors::Write(const Diagnostic& diagnostic)
{
    if (diagnostic.severity == Severity::Error) {
        const std::string text = diagnostic.text;
        std::lock_guard<std::mutex> lock(m_mutex);
        bool taken = false;
        // There is no break, so one report counts for every pattern it holds: with "load" and
        // "failed", the text "load failed" meets both.
        for (size_t i = 0; i < m_patterns.size(); ++i) {
            if (text.find(m_patterns[i]) != std::string::npos) {
                ++m_met[i];
                taken = true;
            }
        }
        if (taken) {
            m_text += text;
            return;
        }
    }
    // Non-error reports and unmatched errors go on to the sink installed before this one, which
    // may fail the test.
    m_installed.Previous().Write(diagnostic);
}

std::string ExpectedErrors::Text() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

// ---- the watch

void DiagnosticWatch::OnTestProgramStart(const testing::UnitTest&)
{
    // Kept so the sink in place before the run comes back at its end.
    m_previous = SetDiagnosticSink(this);
}

void DiagnosticWatch::OnTestProgramEnd(const testing::UnitTest&)
{
    SetDiagnosticSink(m_previous);
}

void DiagnosticWatch::Write(const Diagnostic& diagnostic)
{
    StandardErrorSink().Write(diagnostic);
    if (diagnostic.severity != Severity::Error)
        return;
    // An empty area adds nothing to the message.
    const std::string area = *diagnostic.area ? std::string(" in area \"") + diagnostic.area + "\"" : std::string();
    ADD_FAILURE() << "unexpected error report" << area << ": " << diagnostic.text
                  << "(a test that expects it declares it with testing_support::ExpectedErrors)";
}

} // namespace testing_support
