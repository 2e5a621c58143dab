#include "AudioOutput.h"

#include <SDL.h>

namespace platform {

AudioOutput::~AudioOutput() { Close(); }

void AudioOutput::Pull(void* self, uint8_t* stream, int length)
{
    // SDL holds the device lock while this runs.
    const auto* output = static_cast<const AudioOutput*>(self);
    output->m_fill(output->m_user, reinterpret_cast<int16_t*>(stream), length / static_cast<int>(2 * sizeof(int16_t)));
}

bool AudioOutput::OpenDevice(int rate)
{
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::Pull;
    want.userdata = this;
    SDL_AudioSpec have;
    // No changes allowed: SDL converts to whatever the hardware wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    return m_device != 0;
}

bool AudioOutput::Open(int rate, FillFunction fill, void* user, std::string* error)
{
    if (m_device != 0)
        return true;
    m_fill = fill;
    m_user = user;
    if (SDL_GetCurrentAudioDriver() != nullptr || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        OpenDevice(rate);
    if (m_device == 0) {
        // No sound card: the default driver initialises with no device, or
        // does not initialise at all.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (SDL_AudioInit("dummy") == 0)
            OpenDevice(rate);
    }
    if (m_device == 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    m_driver = driver ? driver : "";
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void AudioOutput::Close()
{
    if (m_device != 0) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
}

AudioOutput::Lock::Lock(const AudioOutput& output) : m_device(output.m_device)
{
    if (m_device != 0)
        SDL_LockAudioDevice(m_device);
}

AudioOutput::Lock::~Lock()
{
    if (m_device != 0)
        SDL_UnlockAudioDevice(m_device);
}

} // namespace platform
