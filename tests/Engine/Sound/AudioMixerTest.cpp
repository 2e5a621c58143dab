/*
 * Checks the audio mixer against numbers that can be worked out by hand: samples and music sources
 * get positive handles, play on channels and are mixed into interleaved 16-bit stereo. SetVolumes
 * takes percentages for modules, samples and streams in that order, clamped to 0..100, and the
 * tests also cover clipping, looping, a per-sample voice limit with stealing, and pausing of one
 * channel or of all. The helpers build PCM samples and a track that writes a constant. Later tests
 * decode generated Ogg Vorbis tones into samples and streams, cut files at page boundaries to
 * check refusal, and load a generated module.
 */
#include "Sound/AudioMixer.h"
#include "Sound/OggDecoder.h"
#include "SoundTestData.h"
#include "TestDiagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::unique_ptr<SampleData> MakeSample(std::vector<int16_t> pcm)
{
    auto s = std::make_unique<SampleData>();
    // The values are interleaved left and right; channels keeps SampleData's default, which the
    // mono test overrides after building.
    s->pcm = std::move(pcm);
    return s;
}

std::unique_ptr<SampleData> MakeConstantSample(size_t frames, int16_t value = 1000)
{
    // Two equal values per frame, so both sides carry `value`.
    return MakeSample(std::vector<int16_t>(2 * frames, value));
}

std::vector<int16_t> Mix(AudioMixer& mixer, int frames)
{
    // The buffer is prefilled with 12345 so any slot the mixer leaves unwritten shows up instead
    // of passing as silence.
    std::vector<int16_t> out(2 * static_cast<size_t>(frames), 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// A track that writes a fixed value, to check the volume groups exactly.
class ConstantTrack : public MusicSource {
public:
    explicit ConstantTrack(float value) : m_value(value) { }
    bool Restart() override
    {
        ++restarts;
        return true;
    }
    // Fills 2 x frames floats and always reports the full count, so the track never ends;
    // `restarts` counts Restart calls.
    int Read(float* out, int frames) override
    {
        std::fill(out, out + 2 * frames, m_value);
        return frames;
    }
    int restarts = 0;

private:
    float m_value;
};

TEST(AudioMixer, MixesAKnownSampleAtAKnownVolumeSampleBySample)
{
    const std::vector<int16_t> pcm = {1000, -2000, 3001, -4001, 32767, -32768, 7, -7};
    AudioMixer mixer;
    mixer.SetVolumes(100, 50, 100);
    const int32_t sample = mixer.AddSample(MakeSample(pcm));
    const int32_t channel = mixer.PlaySample(sample, false);
    ASSERT_GT(channel, 0);

    const std::vector<int16_t> out = Mix(mixer, 6);
    // At 50%: 3001 -> 1500.5 -> 1500, 7 -> 3.5 -> 4 and 32767 -> 16383.5 -> 16384, so halves go to
    // the even neighbour. Frames 5 and 6 lie past the 4-frame sample and are silent.
    const std::vector<int16_t> expected = {500, -1000, 1500, -2000, 16384, -16384, 4, -4, 0, 0, 0, 0};
    EXPECT_EQ(expected, out);
    // The voice ran out inside this mix: its channel is no longer active.
    EXPECT_FALSE(mixer.IsChannelActive(channel));
}

TEST(AudioMixer, AMonoSamplePlaysEachValueOnBothSides)
{
    std::unique_ptr<SampleData> mono = MakeSample({1000, -2000, 3001});
    mono->channels = 1;
    AudioMixer mixer;
    mixer.SetVolumes(100, 50, 100);
    mixer.PlaySample(mixer.AddSample(std::move(mono)), false);
    // Three mono values become three frames with each value on both sides, then one silent frame.
    EXPECT_EQ((std::vector<int16_t> {500, 500, -1000, -1000, 1500, 1500, 0, 0}), Mix(mixer, 4));
}

TEST(AudioMixer, VoicesAddUpAndClipAtSixteenBits)
{
    AudioMixer mixer;
    const int32_t loud = mixer.AddSample(MakeSample({30000, -30000, 30000, -30000}));
    const int32_t soft = mixer.AddSample(MakeSample({100, 200, 100, 200}));
    mixer.PlaySample(loud, false);
    mixer.PlaySample(loud, false);
    mixer.PlaySample(soft, false);
    // At the default 100%: 30000 + 30000 + 100 = 60100 clips to 32767, and -30000 - 30000 + 200 =
    // -59800 clips to -32768.
    EXPECT_EQ((std::vector<int16_t> {32767, -32768, 32767, -32768}), Mix(mixer, 2));

    // The first three voices ended in the last mix (two frames each), so only the two new soft
    // voices sound: 100 + 100 and 200 + 200, then silence.
    mixer.PlaySample(soft, false);
    mixer.PlaySample(soft, false);
    EXPECT_EQ((std::vector<int16_t> {200, 400, 200, 400, 0, 0}), Mix(mixer, 3));
}

TEST(AudioMixer, LoopingVoiceWrapsAroundAndStaysActive)
{
    AudioMixer mixer;
    const int32_t sample = mixer.AddSample(MakeSample({1, 1, 2, 2, 3, 3}));
    const int32_t channel = mixer.PlaySample(sample, true);
    // The 3-frame sample over 7 frames gives 1, 2, 3, 1, 2, 3, 1 with no gap at the wrap.
    EXPECT_EQ((std::vector<int16_t> {1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1}), Mix(mixer, 7));
    EXPECT_TRUE(mixer.IsChannelActive(channel));
}

TEST(AudioMixer, TheVoiceAfterTheLimitStealsTheOneFurthestAlong)
{
    AudioMixer mixer;
    // 100000 frames, so no voice runs out during this test.
    const int32_t sample = mixer.AddSample(MakeConstantSample(100000));
    const int32_t oldest = mixer.PlaySample(sample, false);
    Mix(mixer, 10);
    const int32_t second = mixer.PlaySample(sample, false);
    Mix(mixer, 5);
    std::vector<int32_t> channels;
    for (int i = 2; i < AudioMixer::kMaxVoicesPerSample; ++i) {
        channels.push_back(mixer.PlaySample(sample, false));
    }
    EXPECT_EQ(AudioMixer::kMaxVoicesPerSample, mixer.VoiceCount(sample));
    // After both mixes the oldest voice is at 10 + 5 = 15 frames and the second at 5; the rest are
    // at 0.
    EXPECT_EQ(15, mixer.VoicePosition(oldest));

    // At the limit the new voice replaces the one furthest along, the oldest at 15, and starts at
    // 0, so the count stays at the limit.
    const int32_t newest = mixer.PlaySample(sample, false);
    ASSERT_GT(newest, 0);
    EXPECT_EQ(AudioMixer::kMaxVoicesPerSample, mixer.VoiceCount(sample));
    EXPECT_FALSE(mixer.IsChannelActive(oldest));
    EXPECT_TRUE(mixer.IsChannelActive(second));
    EXPECT_TRUE(mixer.IsChannelActive(newest));
    EXPECT_EQ(0, mixer.VoicePosition(newest));
    for (int32_t c : channels) {
        EXPECT_TRUE(mixer.IsChannelActive(c));
    }
    // Another sample has its own limit.
    const int32_t other = mixer.AddSample(MakeConstantSample(10));
    EXPECT_GT(mixer.PlaySample(other, false), 0);
    EXPECT_EQ(1, mixer.VoiceCount(other));
}

TEST(AudioMixer, PauseResumeAndStopChannels)
{
    AudioMixer mixer;
    const int32_t sample = mixer.AddSample(MakeConstantSample(1000));
    const int32_t a = mixer.PlaySample(sample, false);
    const int32_t b = mixer.PlaySample(sample, false);

    mixer.SetChannelPaused(a, true);
    Mix(mixer, 100);
    EXPECT_TRUE(mixer.IsChannelActive(a)); // paused counts as active
    // The paused voice stays at 0 while the other moves 100 frames.
    EXPECT_EQ(0, mixer.VoicePosition(a));
    EXPECT_EQ(100, mixer.VoicePosition(b));
    mixer.SetChannelPaused(a, false);
    Mix(mixer, 50);
    EXPECT_EQ(50, mixer.VoicePosition(a));

    mixer.StopChannel(b);
    EXPECT_FALSE(mixer.IsChannelActive(b));
    // Only a still plays, and at the default volume it gives 1000 on each side.
    EXPECT_EQ((std::vector<int16_t> {1000, 1000}), Mix(mixer, 1));

    // Unknown ids are harmless.
    mixer.StopChannel(-1);
    mixer.SetChannelPaused(0, true);
    EXPECT_FALSE(mixer.IsChannelActive(0));
    EXPECT_FALSE(mixer.IsChannelActive(-1));
}

TEST(AudioMixer, GlobalPauseWritesSilenceAndFreezesEveryChannel)
{
    AudioMixer mixer;
    const int32_t sample = mixer.AddSample(MakeConstantSample(100));
    const int32_t channel = mixer.PlaySample(sample, false);
    mixer.SetPaused(true);
    // Every slot is written as 0, replacing the 12345 fill, and the positions stay put.
    EXPECT_EQ(std::vector<int16_t>(2 * 200, 0), Mix(mixer, 200));
    EXPECT_TRUE(mixer.IsChannelActive(channel));
    EXPECT_EQ(0, mixer.VoicePosition(channel));
    mixer.SetPaused(false);
    EXPECT_EQ(1000, Mix(mixer, 1)[0]);
}

TEST(AudioMixer, VolumeGroupsApplyToSamplesStreamsAndModules)
{
    AudioMixer mixer;
    mixer.SetVolumes(60, 100, 40);
    const int32_t stream = mixer.AddMusic(std::make_unique<ConstantTrack>(0.5f), false);
    ASSERT_TRUE(mixer.PlayMusic(stream));
    // Streams use the third percentage: 0.5 x 32767 x 0.4 = 6553.4 -> 6553.
    EXPECT_EQ(std::lrint(0.5f * 32767.0f * 0.4f), Mix(mixer, 1)[0]);
    // Stopped so that the next mix hears only the module.
    mixer.StopMusic(stream);

    const int32_t module = mixer.AddMusic(std::make_unique<ConstantTrack>(0.5f), true);
    ASSERT_TRUE(mixer.PlayMusic(module));
    // Modules use the first percentage: 0.5 x 32767 x 0.6 = 9830.1 -> 9830.
    EXPECT_EQ(std::lrint(0.5f * 32767.0f * 0.6f), Mix(mixer, 1)[0]);

    // Percentages outside 0..100 are clamped.
    mixer.SetVolumes(250, -5, 40);
    // 250 clamps to 100: 0.5 x 32767 = 16383.5, which lrint rounds to 16384.
    EXPECT_EQ(16384, Mix(mixer, 1)[0]);
    const int32_t sample = mixer.AddSample(MakeConstantSample(4));
    mixer.StopMusic(module);
    mixer.PlaySample(sample, false);
    // With the module stopped, only the sample plays, and -5 clamps to 0, so its 1000 mixes to 0.
    EXPECT_EQ(0, Mix(mixer, 1)[0]);
}

TEST(AudioMixer, MusicRestartsOnPlayAndChannelsCoverIt)
{
    AudioMixer mixer;
    auto track = std::make_unique<ConstantTrack>(0.25f);
    ConstantTrack* raw = track.get();
    const int32_t music = mixer.AddMusic(std::move(track), false);
    ASSERT_GT(music, 0);
    // A registered track that has not been played is not active.
    EXPECT_FALSE(mixer.IsChannelActive(music));
    EXPECT_TRUE(mixer.PlayMusic(music));
    EXPECT_TRUE(mixer.PlayMusic(music));
    // Each PlayMusic calls Restart, even when the track is already playing.
    EXPECT_EQ(2, raw->restarts);
    EXPECT_TRUE(mixer.IsChannelActive(music));
    mixer.SetChannelPaused(music, true);
    EXPECT_TRUE(mixer.IsChannelActive(music));
    // A paused music channel gives silence but still counts as active.
    EXPECT_EQ(0, Mix(mixer, 1)[0]);
    mixer.SetChannelPaused(music, false);
    EXPECT_NE(0, Mix(mixer, 1)[0]);
    mixer.StopChannel(music);
    EXPECT_FALSE(mixer.IsChannelActive(music));
    EXPECT_FALSE(mixer.PlayMusic(music + 1000));
    mixer.FreeMusic(music);
    EXPECT_FALSE(mixer.PlayMusic(music));
}

TEST(AudioMixer, HandlesAreNeverZeroOrMinusOneAndFreeingStopsVoices)
{
    AudioMixer mixer;
    EXPECT_EQ(-1, mixer.AddSample(nullptr));
    EXPECT_EQ(-1, mixer.PlaySample(12345, false));
    const int32_t sample = mixer.AddSample(MakeConstantSample(10));
    EXPECT_GT(sample, 0);
    const int32_t channel = mixer.PlaySample(sample, true);
    EXPECT_GT(channel, 0);
    EXPECT_NE(sample, channel);
    mixer.FreeSample(sample);
    EXPECT_FALSE(mixer.IsChannelActive(channel));
    EXPECT_EQ(-1, mixer.PlaySample(sample, false));
    // With the looping voice stopped by FreeSample, two frames mix to silence.
    EXPECT_EQ(std::vector<int16_t>(4, 0), Mix(mixer, 2));
}

TEST(OggDecoding, DecodesStereoMonoAndOtherRates)
{
    struct Case {
        int channels;
        int rate;
        int frames;
        size_t expectedFrames;
    };
    const Case cases[] = {
        {2, 44100, 4410, 4410},
        {1, 44100, 4410, 4410},
        {1, 22050, 2205, 4410},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels at " << c.rate);
        // The arguments are frames, channels, rate, the tone's frequency and its amplitude as a
        // share of full scale.
        const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(c.frames, c.channels, c.rate, 441.0f, 0.5f);
        std::unique_ptr<SampleData> s = DecodeOggSample(ogg.data(), ogg.size());
        ASSERT_TRUE(s);
        // At 22050 Hz 2205 frames come back as about 4410, so decoded samples are converted to
        // 44100; 2 frames of slack are allowed.
        EXPECT_NEAR(static_cast<double>(c.expectedFrames), static_cast<double>(s->FrameCount()), 2.0);
        EXPECT_EQ(c.channels, s->channels); // a mono file keeps one value a frame
        // Both output channels carry the tone at about half of full scale.
        int peakLeft = 0, peakRight = 0;
        for (size_t i = 0; i < s->FrameCount(); ++i) {
            peakLeft = std::max(peakLeft, std::abs(static_cast<int>(s->Left(i))));
            peakRight = std::max(peakRight, std::abs(static_cast<int>(s->Right(i))));
        }
        // Half of full scale is about 16384; the 2500 slack covers Vorbis being lossy.
        EXPECT_NEAR(16384, peakLeft, 2500);
        EXPECT_NEAR(16384, peakRight, 2500);
    }
}

// The bytes of the header pages only: Ogg pages are kept while their granule
// position is 0, which marks the Vorbis headers.
std::vector<uint8_t> HeaderPagesOnly(const std::vector<uint8_t>& ogg)
{
    size_t end = 0;
    // An Ogg page starts with "OggS" and a 27-byte header; the loop needs a whole header left and
    // stops at the first other bytes.
    while (end + 27 <= ogg.size() && std::equal(ogg.begin() + end, ogg.begin() + end + 4, "OggS")) {
        uint64_t granule = 0;
        // The granule position is 8 little-endian bytes at offset 6, read from the highest byte
        // down.
        for (int i = 7; i >= 0; --i) {
            granule = granule << 8 | ogg[end + 6 + i];
        }
        if (granule != 0) {
            break;
        }
        // Byte 26 holds the segment count, and the lacing bytes after it add up to the body size,
        // so a page spans 27 + segments + body bytes.
        const size_t segments = ogg[end + 26];
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) {
            size += ogg[end + 27 + i];
        }
        end += size;
    }
    return std::vector<uint8_t>(ogg.begin(), ogg.begin() + end);
}

TEST(OggDecoding, BothPathsRefuseFilesWithoutPlayableAudio)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(4410);
    const std::vector<uint8_t> ogg22 = sound_test::MakeToneOgg(2205, 2, 22050);
    const Case cases[] = {
        {"junk", std::vector<uint8_t>(500, 0x5A)},
        {"empty", {}},
        {"cut in its headers", std::vector<uint8_t>(ogg.begin(), ogg.begin() + 30)},
        {"cut before the first audio packet", HeaderPagesOnly(ogg)},
        {"cut before the first audio packet, another rate", HeaderPagesOnly(ogg22)},
    };
    // The messages the two paths may report for these cases.
    testing_support::ExpectedErrors expected({"DecodeOggSample: not a playable Ogg Vorbis file", "OpenOggStream: not a playable Ogg Vorbis file",
                                              "DecodeOggSample: the file holds no audio", "OpenOggStream: the file holds no audio"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DecodeOggSample(c.bytes.data(), c.bytes.size()));
        EXPECT_FALSE(OpenOggStream(c.bytes.data(), c.bytes.size()));
    }
    // The cut really is after complete headers and before the audio.
    EXPECT_GT(HeaderPagesOnly(ogg).size(), 30u);
    EXPECT_LT(HeaderPagesOnly(ogg).size(), ogg.size());
}

TEST(MusicSources, OggStreamLoopsAndRestartsFromTheBeginning)
{
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(2000, 2, 44100, 441.0f, 0.5f);
    std::unique_ptr<MusicSource> stream = OpenOggStream(ogg.data(), ogg.size());
    ASSERT_TRUE(stream);
    std::vector<float> first(2 * 300), again(2 * 300), loop(2 * 5000);
    ASSERT_EQ(300, stream->Read(first.data(), 300));
    // Reading well past the end keeps going: the track loops.
    ASSERT_EQ(5000, stream->Read(loop.data(), 5000));
    ASSERT_TRUE(stream->Restart());
    ASSERT_EQ(300, stream->Read(again.data(), 300));
    // Restart goes back to frame 0, so the first 300 frames repeat exactly.
    EXPECT_EQ(first, again);
}

TEST(MusicSources, OggStreamAtAnotherRateIsResampled)
{
    // 11025 mono frames at 22050 Hz are 0.5 s, which gives 22050 output frames at 44100, more than
    // the 4410 read.
    const std::vector<uint8_t> ogg = sound_test::MakeToneOgg(11025, 1, 22050, 441.0f, 0.5f);
    std::unique_ptr<MusicSource> stream = OpenOggStream(ogg.data(), ogg.size());
    ASSERT_TRUE(stream);
    std::vector<float> out(2 * 4410);
    ASSERT_EQ(4410, stream->Read(out.data(), 4410));
    // 441 Hz at the output rate: 100 frames per period, so frames 1000 apart match.
    for (int i = 1000; i < 1100; ++i) {
        EXPECT_NEAR(out[2 * i], out[2 * (i + 1000)], 0.05f);
        // A mono source yields identical left and right values.
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    }
}

TEST(MusicSources, ModuleWrittenByCodeLoadsAndRenders)
{
    const std::vector<uint8_t> mod = sound_test::MakeModule();
    std::unique_ptr<MusicSource> module = OpenModule(mod.data(), mod.size());
    ASSERT_TRUE(module);
    std::vector<float> out(2 * 44100);
    // The read fills the whole request of 44100 frames.
    ASSERT_EQ(44100, module->Read(out.data(), 44100));
    float peak = 0;
    for (float v : out) {
        peak = std::max(peak, std::fabs(v));
    }
    // A peak above 0.01 shows the module renders sound, not silence.
    EXPECT_GT(peak, 0.01f);
    const std::vector<uint8_t> junk(300, 1);
    // 300 bytes of value 1 are not a module and are refused.
    EXPECT_FALSE(OpenModule(junk.data(), junk.size()));
}

} // namespace
