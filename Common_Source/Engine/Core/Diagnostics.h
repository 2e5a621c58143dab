#pragma once
// Diagnostics: every message of the engine and the game goes through Report,
// with a severity and an area (the file or subsystem it is about: "Level",
// "Shaders", "settings.txt"). The current sink receives it; by default that
// is standard error, which gets the message text alone, exactly as written
// (its own prefix and line break included; no log file). Tests put a
// capturing sink in place (tests/support/TestDiagnostics.h). The platform and the
// skeleton runtime below report nothing themselves: they answer failures as
// results and the engine reports them.
#if defined(__GNUC__)
#define DIAGNOSTICS_PRINTF(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#else
#define DIAGNOSTICS_PRINTF(formatIndex, firstArgument)
#endif

// Error: something asked for is not done or not loaded (a missing or broken
// file, a failed write, a missing layout control). Warning: the input was
// partly wrong and a default, a clamp or a left-out entry took its place.
// Note: information only.
enum class Severity { Error,
                      Warning,
                      Note };

const char* SeverityName(Severity severity);

// One report as a sink receives it; the pointers live for the call only.
struct Diagnostic {
    Severity severity;
    const char* area;
    const char* text;
};

class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    // Called on the reporting thread (the audio thread reports too).
    virtual void Write(const Diagnostic& diagnostic) = 0;
};

// The default sink: each text to standard error, flushed at once.
DiagnosticSink& StandardErrorSink();
DiagnosticSink& GetDiagnosticSink();
// Installs a sink (null: standard error) and answers the one it replaces.
// Change it only while no other thread reports.
DiagnosticSink* SetDiagnosticSink(DiagnosticSink* sink);

// A sink in place for the object's lifetime, then the one before it back.
class ScopedDiagnosticSink {
public:
    explicit ScopedDiagnosticSink(DiagnosticSink& sink) : m_previous(SetDiagnosticSink(&sink)) { }
    ~ScopedDiagnosticSink() { SetDiagnosticSink(m_previous); }
    ScopedDiagnosticSink(const ScopedDiagnosticSink&) = delete;
    ScopedDiagnosticSink& operator=(const ScopedDiagnosticSink&) = delete;
    // The sink this one replaced (to pass reports on to).
    DiagnosticSink& Previous() const { return m_previous ? *m_previous : StandardErrorSink(); }

private:
    DiagnosticSink* m_previous;
};

// Reports made on the calling thread go to `sink` while the object lives,
// whatever the global sink is (the image decode workers collect theirs this
// way and the main thread passes them on in order).
class ScopedThreadDiagnosticSink {
public:
    explicit ScopedThreadDiagnosticSink(DiagnosticSink& sink);
    ~ScopedThreadDiagnosticSink();
    ScopedThreadDiagnosticSink(const ScopedThreadDiagnosticSink&) = delete;
    ScopedThreadDiagnosticSink& operator=(const ScopedThreadDiagnosticSink&) = delete;

private:
    DiagnosticSink* m_previous;
};

// Formats printf-style text, cut to 1023 characters, and hands it to the
// current sink (the thread's own, when one is in place).
void Report(Severity severity, const char* area, const char* format, ...) DIAGNOSTICS_PRINTF(3, 4);

// The short form: an error of no named area. New code names its area with
// Report.
void ReportError(const char* format, ...) DIAGNOSTICS_PRINTF(1, 2);
