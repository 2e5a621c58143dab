// The resampler against exact references: the test signals are sums of sines
// (a chord, a linear sweep) known in closed form, so the ideal output is the
// same formula evaluated at the output sample times.
#include "Sound/AudioMixer.h"
#include "Sound/OggDecoder.h"
#include "Sound/Resampler.h"
#include "SoundTestData.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kOut = AudioMixer::kRate;

// A mono signal as a function of time in seconds.
using Signal = std::function<double(double)>;

Signal Chord(std::vector<double> frequencies)
{
    return [frequencies](double t) {
        double v = 0;
        for (size_t i = 0; i < frequencies.size(); ++i) {
            v += 0.12 * std::sin(2 * kPi * frequencies[i] * t + 0.7 * static_cast<double>(i));
        }
        return v;
    };
}

// A linear sweep from f0 to f1 Hz over `seconds`.
Signal Sweep(double f0, double f1, double seconds)
{
    return [=](double t) { return 0.5 * std::sin(2 * kPi * (f0 * t + (f1 - f0) / (2 * seconds) * t * t)); };
}

// Stereo frames of the signal at `rate`: the left channel is the signal, the
// right one the signal at -0.5 (a swap or a mix-up of the channels shows).
std::vector<float> Render(const Signal& s, int rate, size_t frames)
{
    std::vector<float> out(2 * frames);
    for (size_t i = 0; i < frames; ++i) {
        const double v = s(static_cast<double>(i) / rate);
        out[2 * i] = static_cast<float>(v);
        out[2 * i + 1] = static_cast<float>(-0.5 * v);
    }
    return out;
}

// Signal-to-noise ratio in dB of `out` against the exact signal at the output
// times, over output frames [from, to).
double SnrDb(const std::vector<float>& out, const Signal& s, size_t from, size_t to)
{
    double signal = 0, noise = 0;
    for (size_t i = from; i < to; ++i) {
        const double v = s(static_cast<double>(i) / kOut);
        const double ref[2] = {v, -0.5 * v};
        for (int c = 0; c < 2; ++c) {
            signal += ref[c] * ref[c];
            const double e = out[2 * i + c] - ref[c];
            noise += e * e;
        }
    }
    return 10 * std::log10(signal / std::max(noise, 1e-30));
}

struct SignalCase {
    const char* name;
    int rate;
    Signal signal;
};

// Everything below 16 kHz and inside the source's own band (a 22.05 kHz file
// holds nothing above 11 kHz).
std::vector<SignalCase> SignalCases()
{
    return {
        {"chord at 48 kHz", 48000, Chord({261.63, 329.63, 392.0, 1046.5, 3520.0, 7040.0, 12000.0, 15500.0})},
        {"sweep at 48 kHz", 48000, Sweep(40.0, 15500.0, 2.0)},
        {"chord at 22.05 kHz", 22050, Chord({261.63, 329.63, 392.0, 1046.5, 3520.0, 7040.0, 9000.0})},
        {"sweep at 22.05 kHz", 22050, Sweep(40.0, 9000.0, 2.0)},
    };
}

// The filter needs input on both sides of a frame: the first and last tenth
// of a second are left out of the measure.
constexpr size_t kEdge = kOut / 10;

TEST(Resampling, WholeSoundsMatchTheExactReference)
{
    for (const SignalCase& c : SignalCases()) {
        SCOPED_TRACE(c.name);
        const size_t inFrames = 2 * static_cast<size_t>(c.rate);
        const std::vector<float> out = ResampleStereo(Render(c.signal, c.rate, inFrames), c.rate, kOut, "test");
        // Two seconds in, two seconds out: no delay and no frames lost.
        EXPECT_NEAR(2.0 * kOut, static_cast<double>(out.size() / 2), 2.0);
        ASSERT_GT(out.size() / 2, 2 * kEdge);
        const double snr = SnrDb(out, c.signal, kEdge, out.size() / 2 - kEdge);
        EXPECT_GE(snr, 60.0);
        std::printf("[ snr      ] whole %s: %.1f dB\n", c.name, snr);
    }
}

// Streamed music loops inside the decoder feed: a loop of a whole number of
// periods of every tone must come out as the endless tone, with no click or
// gap where the loop starts again. The feed's blocks and the reads do not line
// up with the loop or with each other.
TEST(Resampling, StreamedLoopCarriesTheFilterAcrossTheLoopPoint)
{
    struct Case {
        const char* name;
        int rate;
        std::vector<double> frequencies; // multiples of 10 Hz: a loop of 0.1 s
    };
    const Case cases[] = {
        {"48 kHz", 48000, {440.0, 1230.0, 5010.0, 9000.0, 14000.0}},
        {"22.05 kHz", 22050, {440.0, 1230.0, 5010.0, 9000.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Signal signal = Chord(c.frequencies);
        const size_t loopFrames = static_cast<size_t>(c.rate) / 10;
        const std::vector<float> loop = Render(signal, c.rate, loopFrames);
        size_t next = 0;
        size_t blockIndex = 0;
        const size_t blockSizes[] = {1000, 777, 31, 2048, 1};
        const StereoResampler::Feed feed = [&](std::vector<float>& frames) {
            const size_t n = std::min(blockSizes[blockIndex++ % 5], loopFrames - next);
            frames.assign(loop.begin() + static_cast<std::ptrdiff_t>(2 * next),
                          loop.begin() + static_cast<std::ptrdiff_t>(2 * (next + n)));
            next = (next + n) % loopFrames;
            return true;
        };
        StereoResampler resampler;
        ASSERT_TRUE(resampler.Open(c.rate, kOut, "test"));
        const size_t total = static_cast<size_t>(kOut); // ten loops
        std::vector<float> out(2 * total);
        const int readSizes[] = {1, 1024, 333, 4410, 97};
        for (size_t done = 0, k = 0; done < total; ++k) {
            const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(readSizes[k % 5]), total - done));
            ASSERT_EQ(n, resampler.Read(out.data() + 2 * done, n, feed));
            done += static_cast<size_t>(n);
        }
        const double snr = SnrDb(out, signal, kEdge, total);
        EXPECT_GE(snr, 60.0);
        std::printf("[ snr      ] streamed loop at %s: %.1f dB\n", c.name, snr);
        // Around each loop point (every 4410 output frames) no frame is off
        // by more than -60 dB of full scale.
        for (size_t point = 4410; point + 64 < total; point += 4410) {
            if (point < kEdge) {
                continue;
            }
            for (size_t i = point - 64; i < point + 64; ++i) {
                const double v = signal(static_cast<double>(i) / kOut);
                ASSERT_NEAR(v, out[2 * i], 1e-3) << "frame " << i;
                ASSERT_NEAR(-0.5 * v, out[2 * i + 1], 1e-3) << "frame " << i;
            }
        }
        // A restart plays the same frames again.
        std::vector<float> again(2 * 500);
        resampler.Reset();
        next = 0;
        blockIndex = 0;
        ASSERT_EQ(500, resampler.Read(again.data(), 500, feed));
        EXPECT_TRUE(std::equal(again.begin(), again.end(), out.begin()));
    }
}

// A feed that ends in the middle of a block: the filter's tail comes out, the
// frame count matches the rate change, and further reads give nothing.
TEST(Resampling, AFeedThatEndsFlushesTheFilterAndStops)
{
    const std::vector<float> input = Render(Chord({440.0}), 22050, 1001);
    bool given = false;
    const StereoResampler::Feed feed = [&](std::vector<float>& frames) {
        if (given) {
            return false;
        }
        given = true;
        frames = input;
        return true;
    };
    StereoResampler resampler;
    ASSERT_TRUE(resampler.Open(22050, kOut, "test"));
    std::vector<float> out(2 * 5000);
    const int got = resampler.Read(out.data(), 5000, feed);
    EXPECT_NEAR(2002, got, 2);
    EXPECT_EQ(0, resampler.Read(out.data(), 100, feed));
    // A half frame at the end of a whole sound is dropped, not read past.
    std::vector<float> odd = input;
    odd.push_back(0.25f);
    EXPECT_NEAR(2002.0, static_cast<double>(ResampleStereo(odd, 22050, kOut, "test").size() / 2), 2.0);
}

TEST(Resampling, RatesOutOfRangeAreRefusedWithADiagnostic)
{
    const std::vector<float> input = Render(Chord({440.0}), 22050, 100);
    for (const int rate : {0, -22050, 999, 384001, 2000000000}) {
        SCOPED_TRACE(rate);
        testing_support::DiagnosticCapture capture;
        EXPECT_TRUE(ResampleStereo(input, rate, kOut, "test").empty());
        StereoResampler resampler;
        EXPECT_FALSE(resampler.Open(rate, kOut, "test"));
        std::vector<float> out(2 * 10);
        EXPECT_EQ(0, resampler.Read(out.data(), 10, [](std::vector<float>&) { return true; }));
        const std::string errors = capture.Text();
        EXPECT_NE(std::string::npos, errors.find("test: sample rate")) << errors;
    }
    // The extremes of the range work, both ways.
    EXPECT_NEAR(4410.0, static_cast<double>(ResampleStereo(input, 1000, kOut, "test").size() / 2), 2.0);
    EXPECT_NEAR(12.0, static_cast<double>(ResampleStereo(input, 384000, kOut, "test").size() / 2), 2.0);
}

// Ogg's page checksum (CRC-32, polynomial 0x04c11db7, no reflection).
uint32_t OggCrc(const std::vector<uint8_t>& page)
{
    uint32_t crc = 0;
    for (const uint8_t byte : page) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
    }
    return crc;
}

// The file with another rate written into its identification header (the
// first page holds that header alone), the page checksum made right again.
std::vector<uint8_t> WithRate(std::vector<uint8_t> ogg, uint32_t rate)
{
    const size_t pageSize = 27 + ogg[26] + ogg[27]; // one segment: the 30-byte header
    const size_t rateAt = 27 + ogg[26] + 12;        // after type, "vorbis", version, channels
    for (int i = 0; i < 4; ++i) {
        ogg[rateAt + i] = static_cast<uint8_t>(rate >> (8 * i));
        ogg[22 + i] = 0;
    }
    const uint32_t crc = OggCrc(std::vector<uint8_t>(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(pageSize)));
    for (int i = 0; i < 4; ++i) {
        ogg[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    }
    return ogg;
}

TEST(Resampling, OggFilesWithBadRatesOrCutShortNeverCrash)
{
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(22050, 2, 22050, 441.0f, 0.5f);
    ASSERT_EQ(1, ogg[26]);
    // The rewritten header is read back: the same file at 44.1 kHz is half as long.
    std::unique_ptr<SampleData> same = DecodeOggSample(ogg.data(), ogg.size());
    const std::vector<uint8_t> faster = WithRate(ogg, 44100);
    std::unique_ptr<SampleData> relabelled = DecodeOggSample(faster.data(), faster.size());
    ASSERT_TRUE(same && relabelled);
    EXPECT_NEAR(static_cast<double>(same->FrameCount()) / 2, static_cast<double>(relabelled->FrameCount()), 2.0);

    struct Case {
        uint32_t rate;
        const char* diagnostic;
    };
    const Case cases[] = {
        {0, "not a playable Ogg Vorbis file"},
        {1, "sample rate 1 Hz"},
        {500, "sample rate 500 Hz"},
        {1000000, "sample rate 1000000 Hz"},
        {0xFFFFFFFFu, "sample rate 4294967295 Hz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const std::vector<uint8_t> bad = WithRate(ogg, c.rate);
        testing_support::DiagnosticCapture capture;
        EXPECT_FALSE(DecodeOggSample(bad.data(), bad.size()));
        EXPECT_FALSE(OpenOggStream(bad.data(), bad.size()));
        const std::string errors = capture.Text();
        EXPECT_NE(std::string::npos, errors.find(std::string("DecodeOggSample: ") + c.diagnostic)) << errors;
        EXPECT_NE(std::string::npos, errors.find(std::string("OpenOggStream: ") + c.diagnostic)) << errors;
    }

    // Cut in the middle of its last page (of three of audio): the sample
    // keeps what decodes, the stream plays that and loops.
    const std::vector<uint8_t> longer = sound_test::MakeToneOgg(4 * 22050, 2, 22050, 441.0f, 0.5f);
    const std::vector<uint8_t> cut(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(longer.size() * 3 / 4));
    std::unique_ptr<SampleData> part = DecodeOggSample(cut.data(), cut.size());
    ASSERT_TRUE(part);
    EXPECT_GT(part->FrameCount(), 0u);
    EXPECT_LT(part->FrameCount(), 4u * kOut);
    std::unique_ptr<MusicSource> stream = OpenOggStream(cut.data(), cut.size());
    ASSERT_TRUE(stream);
    std::vector<float> out(2 * 3 * part->FrameCount());
    EXPECT_EQ(static_cast<int>(out.size() / 2), stream->Read(out.data(), static_cast<int>(out.size() / 2)));
}

} // namespace
