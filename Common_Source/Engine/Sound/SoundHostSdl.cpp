#include "Sound/SoundHostSdl.h"

#include "Core/Diagnostics.h"
#include "Sound/OggDecoder.h"

#include <utility>

SoundHostSdl::~SoundHostSdl()
{
    // The callback must be gone before the mixer's samples are freed.
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
}

void SDLCALL SoundHostSdl::AudioCallback(void* user, Uint8* stream, int length)
{
    // SDL holds the device lock while the callback runs.
    auto* host = static_cast<SoundHostSdl*>(user);
    host->m_mixer.Mix(reinterpret_cast<int16_t*>(stream), length / static_cast<int>(2 * sizeof(int16_t)));
}

bool SoundHostSdl::OpenDevice()
{
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundHostSdl::AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the hardware wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return m_device != 0;
}

void SoundHostSdl::Init()
{
    if (m_initialised) {
        return;
    }
    m_initialised = true; // never fails the game: without output it stays silent

    if (SDL_GetCurrentAudioDriver() != nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        OpenDevice();
    }
    if (m_device == 0) {
        // No sound card: the default driver initialises with no device, or
        // does not initialise at all. SDL's dummy driver consumes the output
        // in real time, so channels still advance and end.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_AudioInit("dummy") == 0) {
            OpenDevice();
        }
    }
    if (m_device == 0) {
        ReportError("Sound: no audio output could be opened (%s)", SDL_GetError());
        return;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    SDL_PauseAudioDevice(m_device, 0);
}

void SoundHostSdl::SetVolumes(int musicPercent, int samplesPercent, int streamsPercent)
{
    if (!m_initialised) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.SetVolumes(musicPercent, samplesPercent, streamsPercent);
}

void SoundHostSdl::PauseAll()
{
    if (!m_initialised) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.SetPaused(true);
}

void SoundHostSdl::ResumeAll()
{
    if (!m_initialised) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.SetPaused(false);
}

int32_t SoundHostSdl::LoadSample(const uint8_t* bytes, int length)
{
    if (!m_initialised || !bytes || length <= 0) {
        return kNoHandle;
    }
    // Decoded outside the lock: the callback must not wait for it.
    std::unique_ptr<SampleData> sample = DecodeOggSample(bytes, static_cast<size_t>(length));
    if (!sample) {
        return kNoHandle;
    }
    MixerLock lock(m_device);
    return m_mixer.AddSample(std::move(sample));
}

void SoundHostSdl::FreeSample(int32_t sample)
{
    if (!m_initialised || sample == kNoHandle) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.FreeSample(sample);
}

int32_t SoundHostSdl::PlaySample(int32_t sample, bool loop)
{
    if (!m_initialised) {
        return kNoHandle;
    }
    MixerLock lock(m_device);
    return m_mixer.PlaySample(sample, loop);
}

bool SoundHostSdl::IsChannelActive(int32_t channel)
{
    if (!m_initialised) {
        return false;
    }
    MixerLock lock(m_device);
    return m_mixer.IsChannelActive(channel);
}

void SoundHostSdl::SetChannelPaused(int32_t channel, bool pause)
{
    if (!m_initialised) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.SetChannelPaused(channel, pause);
}

void SoundHostSdl::StopChannel(int32_t channel)
{
    if (!m_initialised) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.StopChannel(channel);
}

int32_t SoundHostSdl::LoadMusic(const uint8_t* bytes, int length, bool isModule)
{
    if (!m_initialised || !bytes || length <= 0) {
        return kNoHandle;
    }
    std::unique_ptr<MusicSource> source = isModule ? OpenModule(bytes, static_cast<size_t>(length))
                                                   : OpenOggStream(bytes, static_cast<size_t>(length));
    if (!source) {
        return kNoHandle;
    }
    MixerLock lock(m_device);
    return m_mixer.AddMusic(std::move(source), isModule);
}

void SoundHostSdl::FreeMusic(int32_t music)
{
    if (!m_initialised || music == kNoHandle) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.FreeMusic(music);
}

bool SoundHostSdl::PlayMusic(int32_t music, int)
{
    if (!m_initialised) {
        return false;
    }
    MixerLock lock(m_device);
    return m_mixer.PlayMusic(music);
}

void SoundHostSdl::StopMusic(int32_t music)
{
    if (!m_initialised || music == kNoHandle) {
        return;
    }
    MixerLock lock(m_device);
    m_mixer.StopMusic(music);
}

int SoundHostSdl::VoiceCount(int32_t sample)
{
    MixerLock lock(m_device);
    return m_mixer.VoiceCount(sample);
}
