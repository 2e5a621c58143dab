// One second of 44.1 kHz stereo output mixed from 32 sample voices and one
// Ogg music stream decoded as it plays, in device-sized blocks; and the cost of
// resampling one second of 48 kHz stereo to the output rate, whole (a sample at
// load) and in device-sized blocks (streamed music).
#include "Sound/AudioMixer.h"
#include "Sound/OggDecoder.h"
#include "Sound/Resampler.h"
#include "SoundTestData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

void BM_MixOneSecond(benchmark::State& state)
{
    const int voices = static_cast<int>(state.range(0));
    AudioMixer mixer;
    mixer.SetVolumes(60, 100, 40);
    const std::vector<uint8_t> effect = sound_test::MakeToneOgg(44100 / 3, 2, 44100, 660.0f, 0.2f);
    const int32_t sample = mixer.AddSample(DecodeOggSample(effect.data(), effect.size()));
    for (int i = 0; i < voices; ++i) {
        mixer.PlaySample(sample, true);
        std::vector<int16_t> skew(2 * 97);
        mixer.Mix(skew.data(), 97); // voices at different positions
    }
    const std::vector<uint8_t> music = sound_test::MakeToneOgg(44100 * 3, 2, 44100, 220.0f, 0.5f);
    const int32_t track = mixer.AddMusic(OpenOggStream(music.data(), music.size()), false);
    mixer.PlayMusic(track);

    constexpr int kBlock = 1024;
    std::vector<int16_t> block(2 * kBlock);
    for (auto _ : state) {
        for (int done = 0; done < AudioMixer::kRate; done += kBlock) {
            const int n = std::min(kBlock, AudioMixer::kRate - done);
            mixer.Mix(block.data(), n);
        }
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

// One second of 48 kHz stereo: a chord on the left, a sweep on the right.
std::vector<float> OneSecondAt48k()
{
    constexpr double kTwoPi = 6.283185307179586;
    std::vector<float> frames(2 * 48000);
    for (size_t i = 0; i < 48000; ++i) {
        const double t = static_cast<double>(i) / 48000;
        frames[2 * i] = static_cast<float>(0.3 * std::sin(kTwoPi * 440 * t) + 0.3 * std::sin(kTwoPi * 5000 * t));
        frames[2 * i + 1] = static_cast<float>(0.5 * std::sin(kTwoPi * (40 * t + 7000 * t * t)));
    }
    return frames;
}

void BM_ResampleOneSecond48kWhole(benchmark::State& state)
{
    const std::vector<float> input = OneSecondAt48k();
    for (auto _ : state) {
        std::vector<float> out = ResampleStereo(input, 48000, AudioMixer::kRate, "bench");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResampleOneSecond48kWhole)->Unit(benchmark::kMillisecond);

void BM_ResampleOneSecond48kStreamed(benchmark::State& state)
{
    // The feed loops over the second in decoder-sized chunks, as a track does.
    const std::vector<float> input = OneSecondAt48k();
    constexpr size_t kChunk = 2048;
    size_t next = 0;
    const StereoResampler::Feed feed = [&](std::vector<float>& frames) {
        const size_t n = std::min(kChunk, input.size() / 2 - next);
        frames.assign(input.begin() + static_cast<std::ptrdiff_t>(2 * next),
                      input.begin() + static_cast<std::ptrdiff_t>(2 * (next + n)));
        next = (next + n) % (input.size() / 2);
        return true;
    };
    StereoResampler resampler;
    resampler.Open(48000, AudioMixer::kRate, "bench");
    constexpr int kBlock = 1024;
    std::vector<float> block(2 * kBlock);
    for (auto _ : state) {
        // One second of input is 44100 output frames.
        for (int done = 0; done < AudioMixer::kRate; done += kBlock) {
            resampler.Read(block.data(), std::min(kBlock, AudioMixer::kRate - done), feed);
        }
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_ResampleOneSecond48kStreamed)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
