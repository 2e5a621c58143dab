#pragma once
#include <cstdint>

// The audio back-end the sound manager drives. Handles are positive ids; -1
// means none (and is the failure answer of the loaders and PlaySample).
class SoundHostImpl {
public:
    static constexpr int32_t kNoHandle = -1;

    SoundHostImpl() = default;
    SoundHostImpl(const SoundHostImpl&) = delete;
    SoundHostImpl& operator=(const SoundHostImpl&) = delete;
    virtual ~SoundHostImpl() = default;

    // Starts the output. Every other operation does nothing before it.
    virtual void Init() = 0;
    // Volume groups in percent: modules ("music"), samples, compressed streams.
    virtual void SetVolumes(int musicPercent, int samplesPercent, int streamsPercent) = 0;
    // Pauses and resumes the whole output; channels keep their state.
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
    // Decodes a sample from memory into the back-end's own copy.
    virtual int32_t LoadSample(const uint8_t* bytes, int length) = 0;
    virtual void FreeSample(int32_t sample) = 0;
    // Starts a new playback of the sample; the channel id or -1.
    virtual int32_t PlaySample(int32_t sample, bool loop) = 0;
    // True while the channel plays or is paused.
    virtual bool IsChannelActive(int32_t channel) = 0;
    virtual void SetChannelPaused(int32_t channel, bool pause) = 0;
    virtual void StopChannel(int32_t channel) = 0;
    // A looping music track: an Ogg stream, or a module when isModule.
    virtual int32_t LoadMusic(const uint8_t* bytes, int length, bool isModule) = 0;
    virtual void FreeMusic(int32_t music) = 0;
    // Plays the track from its beginning; false when it cannot start.
    virtual bool PlayMusic(int32_t music, int spare) = 0;
    virtual void StopMusic(int32_t music) = 0;
};
