/*
 * Implements SoundHostImpl over platform::AudioOutput and the software AudioMixer. Init opens the
 * output once, at the mixer's rate, with Fill as the callback, which hands each buffer to the
 * mixer on the audio thread. Before Init every other operation returns its "none" answer. After
 * Init each changes or queries the mixer while holding the output's lock, so the callback never
 * sees a half-made change. Decoding is done before the lock is taken, and the destructor closes
 * the output before the members go.
 */
#include "Sound/SoundHostSdl.h"

#include "Core/Diagnostics.h"
#include "Sound/OggDecoder.h"

#include <utility>

// Members are destroyed in reverse order, so m_mixer would go before m_output; closing here first
// stops the callback from mixing freed data.
SoundHostSdl::~SoundHostSdl()
{
    // The fill function must be gone before the mixer's samples are freed.
    m_output.Close();
}

// `self` is the `this` passed to Open in Init.
void SoundHostSdl::Fill(void* self, int16_t* frames, int frameCount)
{
    static_cast<SoundHostSdl*>(self)->m_mixer.Mix(frames, frameCount);
}

void SoundHostSdl::Init()
{
    if (m_initialised) {
        return;
    }
    // Set even when Open fails, so later calls still reach the mixer and a second Init does not
    // retry the device.
    m_initialised = true; // never fails the game: without output it stays silent
    std::string error;
    if (!m_output.Open(AudioMixer::kRate, &SoundHostSdl::Fill, this, &error)) {
        Report(Severity::Error, "Sound", "Sound: no audio output could be opened (%s)", error.c_str());
    }
}

void SoundHostSdl::SetVolumes(int musicPercent, int samplesPercent, int streamsPercent)
{
    if (!m_initialised) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.SetVolumes(musicPercent, samplesPercent, streamsPercent);
}

void SoundHostSdl::PauseAll()
{
    if (!m_initialised) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.SetPaused(true);
}

void SoundHostSdl::ResumeAll()
{
    if (!m_initialised) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.SetPaused(false);
}

// length is checked as positive before the size_t cast, where a negative value would become huge.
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
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.AddSample(std::move(sample));
}

void SoundHostSdl::FreeSample(int32_t sample)
{
    // A -1 handle is skipped; any other value is passed on for the mixer to judge.
    if (!m_initialised || sample == kNoHandle) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.FreeSample(sample);
}

int32_t SoundHostSdl::PlaySample(int32_t sample, bool loop)
{
    if (!m_initialised) {
        return kNoHandle;
    }
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.PlaySample(sample, loop);
}

bool SoundHostSdl::IsChannelActive(int32_t channel)
{
    if (!m_initialised) {
        return false;
    }
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.IsChannelActive(channel);
}

void SoundHostSdl::SetChannelPaused(int32_t channel, bool pause)
{
    if (!m_initialised) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.SetChannelPaused(channel, pause);
}

void SoundHostSdl::StopChannel(int32_t channel)
{
    if (!m_initialised) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.StopChannel(channel);
}

int32_t SoundHostSdl::LoadMusic(const uint8_t* bytes, int length, bool isModule)
{
    if (!m_initialised || !bytes || length <= 0) {
        return kNoHandle;
    }
    // The flag alone picks the decoder; no check is made that the bytes match it.
    std::unique_ptr<MusicSource> source = isModule ? OpenModule(bytes, static_cast<size_t>(length))
                                                   : OpenOggStream(bytes, static_cast<size_t>(length));
    if (!source) {
        return kNoHandle;
    }
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.AddMusic(std::move(source), isModule);
}

void SoundHostSdl::FreeMusic(int32_t music)
{
    if (!m_initialised || music == kNoHandle) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.FreeMusic(music);
}

// The second argument is ignored; the mixer restarts the track from its beginning.
bool SoundHostSdl::PlayMusic(int32_t music, int)
{
    if (!m_initialised) {
        return false;
    }
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.PlayMusic(music);
}

void SoundHostSdl::StopMusic(int32_t music)
{
    if (!m_initialised || music == kNoHandle) {
        return;
    }
    platform::AudioOutput::Lock lock(m_output);
    m_mixer.StopMusic(music);
}

// Unlike the interface methods this does not check m_initialised; it takes the lock and asks the
// mixer at any time.
int SoundHostSdl::VoiceCount(int32_t sample)
{
    platform::AudioOutput::Lock lock(m_output);
    return m_mixer.VoiceCount(sample);
}
