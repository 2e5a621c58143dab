/*
 * Converts interleaved stereo float audio from one sample rate to another with libsamplerate.
 * StereoResampler::Open builds one converter state and Read drives it: Read pulls input blocks
 * from the caller's feed into m_input, hands the unconsumed part (counted by m_used) to
 * src_process, and once the feed returns false it sets end of input so the filter's tail drains
 * out. ResampleStereo wraps this for a whole buffer, with a feed that gives the full input once
 * and a loop that reads fixed blocks until one comes back short. Read before a successful Open
 * returns 0.
 */
#include "Sound/Resampler.h"

#include "Core/Diagnostics.h"

#include <samplerate.h>

#include <algorithm>
#include <cmath>

namespace {

// Medium quality keeps the error 60 dB down across the audible band at a
// fraction of the best converter's cost (bench/sound_bench measures both).
constexpr int kConverter = SRC_SINC_MEDIUM_QUALITY;
// Each frame is two floats, so m_input.size() counts floats while m_used counts frames, and every
// conversion between them multiplies or divides by this.
constexpr int kChannels = 2;
// A converter that neither takes input nor gives output this many times in a
// row is stuck; better silence than a hung audio thread.
constexpr int kMaxStalls = 16;

} // namespace

namespace resampling {

// The bounds are inclusive: 1000 and 384000 pass, 999 is refused.
bool CheckRate(long rate, const char* who)
{
    if (rate < kMinRate || rate > kMaxRate) {
        Report(Severity::Error, "Sound",
               "%s: sample rate %ld Hz is outside %d..%d Hz\n", who, rate, kMinRate, kMaxRate);
        return false;
    }
    return true;
}

} // namespace resampling

void StereoResampler::StateDeleter::operator()(SRC_STATE_tag* state) const
{
    src_delete(state);
}

StereoResampler::StereoResampler() = default;
StereoResampler::~StereoResampler() = default;

// m_who is set and the old state dropped before any check, so a failed reopen leaves no converter
// (Read then returns 0) and its diagnostic still names the caller. For 22050 Hz in and 44100 Hz
// out the ratio is 2.0.
bool StereoResampler::Open(int inputRate, int outputRate, const char* who)
{
    m_who = who;
    m_state.reset();
    if (!resampling::CheckRate(inputRate, who) || !resampling::CheckRate(outputRate, who)) {
        return false;
    }
    m_ratio = static_cast<double>(outputRate) / inputRate;
    int error = 0;
    m_state.reset(src_new(kConverter, kChannels, &error));
    if (!m_state) {
        Report(Severity::Error, "Sound", "%s: no resampler (%s)\n", who, src_strerror(error));
        return false;
    }
    // Clears input and flags left from any earlier use of this object.
    Reset();
    return true;
}

// The ratio and converter stay; with m_input empty the next Read asks the feed again.
void StereoResampler::Reset()
{
    if (m_state) {
        src_reset(m_state.get());
    }
    m_input.clear();
    m_used = 0;
    m_ended = false;
    m_flushed = false;
}

int StereoResampler::Read(float* out, int frames, const Feed& feed)
{
    if (!m_state) {
        return 0;
    }
    int done = 0;
    int stalls = 0;
    while (done < frames && !m_flushed) {
        // The feed is called only when every buffered frame has been taken. If it fails, the
        // buffer is emptied and later passes give the converter zero frames with end_of_input set,
        // which drains its tail.
        if (kChannels * m_used >= m_input.size() && !m_ended) {
            m_used = 0;
            if (!feed(m_input)) {
                m_input.clear();
                m_ended = true;
            }
        }
        SRC_DATA data {};
        data.data_in = m_input.data() + kChannels * m_used;
        // Integer division drops a lone trailing float that does not make a whole frame.
        data.input_frames = static_cast<long>(m_input.size() / kChannels - m_used);
        data.data_out = out + kChannels * done;
        data.output_frames = frames - done;
        data.end_of_input = m_ended ? 1 : 0;
        data.src_ratio = m_ratio;
        const int error = src_process(m_state.get(), &data);
        if (error != 0) {
            Report(Severity::Error, "Sound", "%s: resampling failed (%s)\n", m_who, src_strerror(error));
            m_flushed = true;
            break;
        }
        m_used += static_cast<size_t>(data.input_frames_used);
        done += static_cast<int>(data.output_frames_gen);
        // With input ended, a pass that neither uses nor makes frames means the tail is fully out.
        // Otherwise, after 17 such passes in a row Read returns what it has without setting
        // m_flushed, so a later Read tries again.
        if (data.input_frames_used == 0 && data.output_frames_gen == 0) {
            if (m_ended) {
                m_flushed = true; // the filter's tail is out
            } else if (++stalls > kMaxStalls) {
                Report(Severity::Error, "Sound", "%s: the resampler makes no progress\n", m_who);
                break;
            }
        } else {
            stalls = 0;
        }
    }
    return done;
}

std::vector<float> ResampleStereo(const std::vector<float>& in, int inputRate, int outputRate, const char* who)
{
    if (!resampling::CheckRate(inputRate, who) || !resampling::CheckRate(outputRate, who)) {
        return {};
    }
    // Equal rates, or less than one whole frame, return the input unchanged.
    if (inputRate == outputRate || in.size() < kChannels) {
        return in;
    }
    StereoResampler resampler;
    if (!resampler.Open(inputRate, outputRate, who)) {
        return {};
    }
    bool given = false;
    const StereoResampler::Feed feed = [&](std::vector<float>& frames) {
        if (given) {
            return false;
        }
        // Hands over the input without an odd trailing float; the second call returns false and
        // ends the input.
        frames.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(in.size() - in.size() % kChannels));
        given = true;
        return true;
    };
    // For 1000 frames from 22050 to 44100 Hz this is 2000 frames; the reserve adds one frame for
    // rounding.
    const double expected = static_cast<double>(in.size() / kChannels) * outputRate / inputRate;
    std::vector<float> out;
    out.reserve(kChannels * (static_cast<size_t>(std::ceil(expected)) + 1));
    constexpr int kBlock = 4096;
    std::vector<float> block(kChannels * kBlock);
    int got;
    // A full block may mean more is coming; the first short block (possibly 0 frames) is the end.
    do {
        got = resampler.Read(block.data(), kBlock, feed);
        out.insert(out.end(), block.begin(), block.begin() + kChannels * got);
    } while (got == kBlock);
    return out;
}
