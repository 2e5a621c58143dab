#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// A decoded sample: 16-bit frames at the output rate, interleaved stereo or
// mono (kept as one value a frame, half the memory, and played on both sides).
struct SampleData {
    std::vector<int16_t> pcm;
    int channels = 2; // 1 or 2
    size_t FrameCount() const { return pcm.size() / (channels == 1 ? 1 : 2); }
    int16_t Left(size_t frame) const { return pcm[frame * Stride()]; }
    int16_t Right(size_t frame) const { return pcm[frame * Stride() + Stride() - 1]; }
    size_t Stride() const { return channels == 1 ? 1 : 2; }
};

// A music track that renders itself as interleaved stereo float frames at the
// output rate, looping forever.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Back to the first frame; false when the track cannot be rewound.
    virtual bool Restart() = 0;
    // Writes up to `frames` frames; fewer only when the track failed.
    virtual int Read(float* out, int frames) = 0;
};

// The software mixer behind the audio back-end: samples with their voices,
// music tracks, three volume groups and a global pause. It touches no device
// and no thread: the owner serialises calls (the audio callback calls Mix).
class AudioMixer {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxVoicesPerSample = 256;

    AudioMixer();

    int32_t AddSample(std::unique_ptr<SampleData> sample);
    void FreeSample(int32_t sample);
    // A new voice of the sample; with every voice of it busy, the one
    // furthest along is stopped and replaced. The channel id, or -1.
    int32_t PlaySample(int32_t sample, bool loop);

    int32_t AddMusic(std::unique_ptr<MusicSource> source, bool isModule);
    void FreeMusic(int32_t music);
    bool PlayMusic(int32_t music);
    void StopMusic(int32_t music);

    // Channels are sample voices or music tracks.
    bool IsChannelActive(int32_t channel) const;
    void SetChannelPaused(int32_t channel, bool pause);
    void StopChannel(int32_t channel);

    // Percent, clamped to 0..100.
    void SetVolumes(int modulesPercent, int samplesPercent, int streamsPercent);
    void SetPaused(bool paused) { m_paused = paused; }
    bool IsPaused() const { return m_paused; }

    // Renders `frames` interleaved stereo frames and advances every playing
    // voice and track. While paused it writes silence and advances nothing.
    void Mix(int16_t* out, int frames);

    // Voices of one sample that play or are paused.
    int VoiceCount(int32_t sample) const;
    // Frame position of a sample voice, -1 when the channel is no voice.
    long long VoicePosition(int32_t channel) const;

private:
    struct Voice {
        int32_t channel;
        int32_t sample;
        const SampleData* data;
        size_t position; // frames played
        bool loop;
        bool paused;
    };
    struct Track {
        std::unique_ptr<MusicSource> source;
        bool module;
        bool playing;
        bool paused;
    };
    static constexpr int kChunkFrames = 1024;

    int32_t NextHandle();
    void MixVoices(float* acc, int frames);
    void MixTracks(float* acc, int frames);
    Voice* FindVoice(int32_t channel);

    int32_t m_lastHandle = 0;
    std::map<int32_t, std::unique_ptr<SampleData>> m_samples;
    std::vector<Voice> m_voices;
    std::map<int32_t, Track> m_tracks;
    float m_moduleGain = 1.0f;
    float m_sampleGain = 1.0f;
    float m_streamGain = 1.0f;
    bool m_paused = false;
    std::vector<float> m_acc;     // kChunkFrames stereo frames
    std::vector<float> m_scratch; // one track's chunk
};
