#pragma once
#include <functional>
#include <memory>
#include <vector>

struct SRC_STATE_tag;

// Sound files at other rates than the mixer's are converted with a band-limited
// (windowed sinc) filter from libsamplerate, not by interpolation: bright
// sounds at 48 or 96 kHz would otherwise alias audibly.
namespace resampling {

// Source rates outside this range are refused with a diagnostic (a corrupt
// header, not a sound anyone recorded).
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 384000;

// True for a rate the resampler accepts; otherwise reports why on stderr,
// naming `who`.
bool CheckRate(long rate, const char* who);

} // namespace resampling

// A streaming converter of interleaved stereo float frames from one rate to
// another. It pulls its input from a feed as it needs it and keeps the filter
// state from one Read to the next, so a feed that loops (starts the track
// again at its end) passes the loop point without a click or a gap.
class StereoResampler {
public:
    // Replaces `frames` with the next interleaved stereo frames at the input
    // rate. False when there is no more input (the filter is then flushed).
    using Feed = std::function<bool(std::vector<float>& frames)>;

    StereoResampler();
    ~StereoResampler();
    StereoResampler(const StereoResampler&) = delete;
    StereoResampler& operator=(const StereoResampler&) = delete;

    // False (with a diagnostic naming `who`) for a rate out of range or when
    // the converter cannot be made.
    bool Open(int inputRate, int outputRate, const char* who);
    // Forgets the buffered input and the filter history (a restart).
    void Reset();
    // Writes up to `frames` output frames; fewer only at the end of the feed
    // (once the filter's tail is out) or on a converter error.
    int Read(float* out, int frames, const Feed& feed);

private:
    struct StateDeleter {
        void operator()(SRC_STATE_tag* state) const;
    };
    std::unique_ptr<SRC_STATE_tag, StateDeleter> m_state;
    double m_ratio = 1.0; // output frames per input frame
    std::vector<float> m_input;
    size_t m_used = 0; // input frames already given to the converter
    bool m_ended = false;
    bool m_flushed = false;
    const char* m_who = "";
};

// Converts a whole stereo sound from `inputRate` to `outputRate` (the sinc
// filter's tail included, about inFrames * outputRate / inputRate frames).
// Empty, with a diagnostic naming `who`, when the rate is refused.
std::vector<float> ResampleStereo(const std::vector<float>& in, int inputRate, int outputRate,
                                  const char* who);
