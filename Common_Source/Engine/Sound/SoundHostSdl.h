#pragma once
#include "Sound/AudioMixer.h"
#include "Sound/SoundHostImpl.h"

#include <SDL.h>

#include <string>

// The audio back-end over SDL2: a 44100 Hz stereo output device whose callback
// runs the software mixer. Every change of the mixer's state is made under the
// device lock. With no usable output device it falls back to SDL's dummy
// driver, so playback state still advances while nothing is heard.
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
    const std::string& DriverName() const { return m_driver; }
    // Voices of one sample that play or are paused.
    int VoiceCount(int32_t sample);

private:
    // Holds the device lock for one change of the mixer's state.
    class MixerLock {
    public:
        explicit MixerLock(SDL_AudioDeviceID device) : m_device(device)
        {
            if (m_device != 0) {
                SDL_LockAudioDevice(m_device);
            }
        }
        ~MixerLock()
        {
            if (m_device != 0) {
                SDL_UnlockAudioDevice(m_device);
            }
        }
        MixerLock(const MixerLock&) = delete;
        MixerLock& operator=(const MixerLock&) = delete;

    private:
        SDL_AudioDeviceID m_device;
    };

    static void SDLCALL AudioCallback(void* user, Uint8* stream, int length);
    bool OpenDevice();

    bool m_initialised = false;
    SDL_AudioDeviceID m_device = 0;
    std::string m_driver;
    AudioMixer m_mixer;
};
