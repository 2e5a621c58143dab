/*
 * Mixes registered samples and music tracks into interleaved 16-bit stereo. Samples, voices and
 * tracks all take ids from one counter. A voice keeps a raw pointer into its stored SampleData, so
 * a sample's voices must go before its data does. Mix works in chunks of kChunkFrames: it zeroes a
 * float accumulator, adds the voices and then the tracks, and rounds each value into int16.
 * Channel calls look among the voices first and then among the tracks under the same id.
 */
#include "Sound/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Out-of-range percents are clamped, so 150 gives 1.0, -5 gives 0 and 50 gives 0.5.
float PercentToGain(int percent)
{
    return static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

// Rounds to the nearest integer and saturates, so an accumulated 40000.0 becomes 32767 rather than
// wrapping.
int16_t ToPcm16(float value)
{
    const long v = std::lrint(value);
    return static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
}

} // namespace

// Both buffers hold one chunk of stereo floats (2048), which is the most that MixVoices or
// MixTracks is ever asked for at once.
AudioMixer::AudioMixer() : m_acc(2 * kChunkFrames),
                           m_scratch(2 * kChunkFrames)
{
    m_voices.reserve(256);
}

int32_t AudioMixer::NextHandle()
{
    // Ids are positive, so never 0 or -1, and shared by samples, voices and
    // tracks so that one id never names two things.
    m_lastHandle = (m_lastHandle >= std::numeric_limits<int32_t>::max()) ? 1 : m_lastHandle + 1;
    return m_lastHandle;
}

int32_t AudioMixer::AddSample(std::unique_ptr<SampleData> sample)
{
    // A null sample gets no id, and -1 never names a real handle.
    if (!sample) {
        return -1;
    }
    const int32_t handle = NextHandle();
    m_samples[handle] = std::move(sample);
    return handle;
}

void AudioMixer::FreeSample(int32_t sample)
{
    auto it = m_samples.find(sample);
    if (it == m_samples.end()) {
        return;
    }
    // Voices are removed before the data they point into is freed; an unknown id changes nothing.
    m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                  [sample](const Voice& v) { return v.sample == sample; }),
                   m_voices.end());
    m_samples.erase(it);
}

int32_t AudioMixer::PlaySample(int32_t sample, bool loop)
{
    auto it = m_samples.find(sample);
    if (it == m_samples.end()) {
        return -1;
    }
    // Counts the voices this sample already has, including paused ones, and finds the one with the
    // largest frame position.
    int busy = 0;
    Voice* furthest = nullptr;
    for (Voice& v : m_voices) {
        if (v.sample == sample) {
            ++busy;
            if (!furthest || v.position > furthest->position) {
                furthest = &v;
            }
        }
    }
    // An id is used up even when an existing voice slot is reused.
    const int32_t channel = NextHandle();
    if (busy >= kMaxVoicesPerSample && furthest) {
        // The voice that has played longest makes room; its old channel id
        // is no longer active.
        *furthest = Voice {channel, sample, it->second.get(), 0, loop, false};
        return channel;
    }
    m_voices.push_back(Voice {channel, sample, it->second.get(), 0, loop, false});
    return channel;
}

int32_t AudioMixer::AddMusic(std::unique_ptr<MusicSource> source, bool isModule)
{
    if (!source) {
        return -1;
    }
    // A new track is registered but not playing until PlayMusic.
    const int32_t handle = NextHandle();
    m_tracks[handle] = Track {std::move(source), isModule, false, false};
    return handle;
}

void AudioMixer::FreeMusic(int32_t music)
{
    m_tracks.erase(music);
}

bool AudioMixer::PlayMusic(int32_t music)
{
    auto it = m_tracks.find(music);
    // Every start rewinds, so playing a track that is already playing starts it over; if the
    // rewind fails, the track's state is left as it was.
    if (it == m_tracks.end() || !it->second.source->Restart()) {
        return false;
    }
    it->second.playing = true;
    it->second.paused = false;
    return true;
}

void AudioMixer::StopMusic(int32_t music)
{
    auto it = m_tracks.find(music);
    if (it != m_tracks.end()) {
        // The track stays registered and can be played again.
        it->second.playing = false;
        it->second.paused = false;
    }
}

AudioMixer::Voice* AudioMixer::FindVoice(int32_t channel)
{
    for (Voice& v : m_voices) {
        if (v.channel == channel) {
            return &v;
        }
    }
    return nullptr;
}

// A paused voice still counts as active, and so does a paused track, because it keeps playing set.
bool AudioMixer::IsChannelActive(int32_t channel) const
{
    for (const Voice& v : m_voices) {
        if (v.channel == channel) {
            return true;
        }
    }
    auto it = m_tracks.find(channel);
    return it != m_tracks.end() && it->second.playing;
}

void AudioMixer::SetChannelPaused(int32_t channel, bool pause)
{
    if (Voice* v = FindVoice(channel)) {
        v->paused = pause;
        return;
    }
    auto it = m_tracks.find(channel);
    if (it != m_tracks.end()) {
        if (pause) {
            // Pausing a stopped track leaves paused false, so a later resume goes down the
            // PlayMusic branch.
            it->second.paused = it->second.playing;
        } else if (it->second.playing) {
            it->second.paused = false;
        } else {
            // Resuming a stopped track plays it again, as starting would.
            PlayMusic(channel);
        }
    }
}

void AudioMixer::StopChannel(int32_t channel)
{
    // Ids are unique, so at most one voice can match; erase keeps the order of the rest.
    for (size_t i = 0; i < m_voices.size(); ++i) {
        if (m_voices[i].channel == channel) {
            m_voices.erase(m_voices.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    StopMusic(channel);
}

void AudioMixer::SetVolumes(int modulesPercent, int samplesPercent, int streamsPercent)
{
    m_moduleGain = PercentToGain(modulesPercent);
    m_sampleGain = PercentToGain(samplesPercent);
    m_streamGain = PercentToGain(streamsPercent);
}

int AudioMixer::VoiceCount(int32_t sample) const
{
    // Counts paused voices as well as playing ones.
    return static_cast<int>(std::count_if(m_voices.begin(), m_voices.end(),
                                          [sample](const Voice& v) { return v.sample == sample; }));
}

long long AudioMixer::VoicePosition(int32_t channel) const
{
    for (const Voice& v : m_voices) {
        if (v.channel == channel) {
            return static_cast<long long>(v.position);
        }
    }
    return -1;
}

void AudioMixer::MixVoices(float* acc, int frames)
{
    // The gain is applied to raw int16 values, so the accumulator stays in PCM16 scale.
    const float gain = m_sampleGain;
    for (size_t i = 0; i < m_voices.size();) {
        Voice& v = m_voices[i];
        if (v.paused) {
            ++i;
            continue;
        }
        const size_t total = v.data->FrameCount();
        const size_t stride = v.data->Stride();
        const int16_t* pcm = v.data->pcm.data();
        size_t done = 0;
        while (done < static_cast<size_t>(frames)) {
            if (v.position >= total) {
                // An empty looping sample would otherwise loop forever without advancing.
                if (!v.loop || total == 0) {
                    break;
                }
                v.position = 0;
            }
            // Example: total 1000, position 900, 1024 frames asked, looping: the first pass adds
            // 100 frames, the position resets to 0, and the second pass adds 924.
            const size_t n = std::min(static_cast<size_t>(frames) - done, total - v.position);
            const int16_t* src = pcm + stride * v.position;
            float* dst = acc + 2 * done;
            for (size_t k = 0; k < n; ++k) {
                // For mono the stride is 1, so both sides read the same value; for stereo, frame k
                // reads src[2k] and src[2k+1].
                dst[2 * k] += static_cast<float>(src[stride * k]) * gain;
                dst[2 * k + 1] += static_cast<float>(src[stride * k + stride - 1]) * gain;
            }
            done += n;
            v.position += n;
        }
        if (!v.loop && v.position >= total) {
            // Finished: the channel stops being active. Order of voices does
            // not matter to the mix, so the last one takes its place.
            v = m_voices.back();
            // The index is not advanced, so the voice moved into this slot is mixed in this same
            // pass.
            m_voices.pop_back();
        } else {
            ++i;
        }
    }
}

void AudioMixer::MixTracks(float* acc, int frames)
{
    for (auto& entry : m_tracks) {
        Track& t = entry.second;
        if (!t.playing || t.paused) {
            continue;
        }
        // Sources give floats around -1..1, so the gain is scaled by 32767 to match the voices'
        // scale.
        const float gain = (t.module ? m_moduleGain : m_streamGain) * 32767.0f;
        const int got = t.source->Read(m_scratch.data(), frames);
        const float* src = m_scratch.data();
        for (int k = 0; k < 2 * got; ++k) {
            acc[k] += src[k] * gain;
        }
        if (got < frames) {
            t.playing = false; // a decoding failure: stop rather than spin
        }
    }
}

void AudioMixer::Mix(int16_t* out, int frames)
{
    if (frames <= 0) {
        return;
    }
    if (m_paused) {
        // The output needs room for 2 * frames values; while paused, no position moves.
        std::memset(out, 0, sizeof(int16_t) * 2 * static_cast<size_t>(frames));
        return;
    }
    while (frames > 0) {
        // Example: 2500 frames are mixed in chunks of 1024, 1024 and 452.
        const int n = std::min(frames, kChunkFrames);
        float* acc = m_acc.data();
        std::fill(acc, acc + 2 * n, 0.0f);
        MixVoices(acc, n);
        MixTracks(acc, n);
        for (int k = 0; k < 2 * n; ++k) {
            out[k] = ToPcm16(acc[k]);
        }
        out += 2 * n;
        frames -= n;
    }
}
