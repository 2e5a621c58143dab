#pragma once
#include "Sound/AudioMixer.h"
#include "Sound/SoundHostImpl.h"

#include "Platform/AudioOutput.h"

#include <string>

// The audio back-end over the platform's audio output (SDL2 audio): a 44100 Hz
// stereo output whose fill function runs the software mixer. Every change of
// the mixer's state is made under the output's lock. With no usable output
// device the platform falls back to SDL's dummy driver, so playback state
// still advances while nothing is heard.
class SoundHostSdl : public SoundHostImpl {
public:
    SoundHostSdl() = default;
    // Closes the device before the samples and tracks are freed.
    ~SoundHostSdl() override;

    void Init() override;
    void SetVolumes(int musicPercent, int samplesPercent, int streamsPercent) override;
    void PauseAll() override;
    void ResumeAll() override;
    int32_t LoadSample(const uint8_t* bytes, int length) override;
    void FreeSample(int32_t sample) override;
    int32_t PlaySample(int32_t sample, bool loop) override;
    bool IsChannelActive(int32_t channel) override;
    void SetChannelPaused(int32_t channel, bool pause) override;
    void StopChannel(int32_t channel) override;
    int32_t LoadMusic(const uint8_t* bytes, int length, bool isModule) override;
    void FreeMusic(int32_t music) override;
    bool PlayMusic(int32_t music, int spare) override;
    void StopMusic(int32_t music) override;

    bool IsInitialised() const { return m_initialised; }
    // The SDL audio driver in use ("dummy" after the fallback); empty when no
    // device could be opened at all.
    const std::string& DriverName() const { return m_output.DriverName(); }
    // Voices of one sample that play or are paused.
    int VoiceCount(int32_t sample);

private:
    static void Fill(void* self, int16_t* frames, int frameCount);

    bool m_initialised = false;
    platform::AudioOutput m_output;
    AudioMixer m_mixer;
};
