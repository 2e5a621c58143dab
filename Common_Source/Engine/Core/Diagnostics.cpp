#include "Diagnostics.h"

#include "Platform/DebugOutput.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

class StandardError : public DiagnosticSink {
public:
    void Write(const Diagnostic& diagnostic) override { platform::DebugOutput(diagnostic.text); }
};

StandardError g_standardError;
// Null while standard error takes the reports.
std::atomic<DiagnosticSink*> g_sink {nullptr};

// The calling thread's own sink, null for the global one.
thread_local DiagnosticSink* t_threadSink = nullptr;

void ReportV(Severity severity, const char* area, const char* format, va_list args)
{
    // One buffer of 1024 bytes: longer text is cut to 1023 characters. On the
    // stack, as the audio thread reports too.
    char buffer[1024];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    DiagnosticSink& sink = t_threadSink ? *t_threadSink : GetDiagnosticSink();
    sink.Write(Diagnostic {severity, area ? area : "", buffer});
}

} // namespace

const char* SeverityName(Severity severity)
{
    switch (severity) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
    }
    return "?";
}

DiagnosticSink& StandardErrorSink() { return g_standardError; }

DiagnosticSink& GetDiagnosticSink()
{
    DiagnosticSink* sink = g_sink.load();
    return sink ? *sink : g_standardError;
}

DiagnosticSink* SetDiagnosticSink(DiagnosticSink* sink)
{
    return g_sink.exchange(sink == &g_standardError ? nullptr : sink);
}

ScopedThreadDiagnosticSink::ScopedThreadDiagnosticSink(DiagnosticSink& sink) : m_previous(t_threadSink)
{
    t_threadSink = &sink;
}

ScopedThreadDiagnosticSink::~ScopedThreadDiagnosticSink() { t_threadSink = m_previous; }

void Report(Severity severity, const char* area, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportV(severity, area, format, args);
    va_end(args);
}

void ReportError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ReportV(Severity::Error, "", format, args);
    va_end(args);
}
