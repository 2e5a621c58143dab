// One second of 44.1 kHz stereo output mixed from 32 sample voices and one
// Ogg music stream decoded as it plays, in device-sized blocks.
#include "Sound/AudioMixer.h"
#include "Sound/OggDecoder.h"
#include "SoundTestData.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
