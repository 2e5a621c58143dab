#pragma once
#include "Sound/SoundHostImpl.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Whether sound effects play; scenes and the start-up loader write it.
extern bool g_soundEnabled;
// Whether music plays; change it only through SoundManager::SetMusicEnabled.
extern bool g_musicEnabled;
// The audio back-end, null until SoundManager::Init. Other code may call it
// directly (PauseAll on closing, StopMusic of the current track).
extern SoundHostImpl* g_soundHost;
// Milliseconds of frame time summed since SoundManager::Init.
extern float g_soundClock;

// Loads sound effects ("samples") and music by file name through the file
// system, plays effects with a repeat guard and keeps one current music track,
// switched at once or after a delay. Main thread only.
class SoundManager {
public:
    // Two starts of one sample closer than this (in sound-clock ms) play once.
    static constexpr float kRepeatGuardMs = 75.0f;

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Frees samples and music, then the back-end.
    ~SoundManager();

    // Creates and starts the SDL audio back-end at full volumes.
    void Init();
    // The same with a given back-end (tests use their own).
    void InitWithHost(std::unique_ptr<SoundHostImpl> host);

    // Loads a sample once per name; missing files load nothing, quietly.
    void LoadSample(const std::string& name);
    // Loads every sample named by "PreloadedSounds" in "sounds.preload".
    void LoadPreloadedSamples();
    // Starts a loaded sample; the channel, or -1 when sound is off, the same
    // name started less than 75 ms of sound clock ago, the name was never
    // loaded or the back-end could not start it.
    int32_t PlaySample(const std::string& name);
    // Starts a sample after a delay in ms (counted down by Update).
    void PlaySampleDelayed(const std::string& name, float delayMs);
    void StopAllSamples();
    void FreeAllSamples();

    void LoadMusic(const std::string& name);
    // Makes `music` the requested track; with music on and a change (or
    // force) the old track stops and the new one starts from its beginning.
    void SwitchMusic(int32_t music, bool force, int spare);
    // delayMs <= 0 switches now; otherwise the track becomes the pending
    // music, replacing any earlier one, and is switched to when the delay ends.
    void PlayMusic(const std::string& name, float delayMs);
    // Turning music on restarts the requested track from its beginning.
    void SetMusicEnabled(bool on);
    void FreeAllMusic();

    // Once per frame: delayed sounds, pending music, pruning of ended
    // channels, then the sound clock.
    void Update();

    // Handles by name, -1 when not loaded.
    int32_t SampleHandle(const std::string& name) const;
    int32_t MusicHandle(const std::string& name) const;
    int32_t RequestedMusic() const { return m_requestedMusic; }
    int32_t CurrentMusic() const { return m_currentMusic; }
    // Stops the current track and forgets it (the requested one stays), as
    // the level-end scene does before its delayed switch to the menu music.
    void StopCurrentMusic();
    const std::string& PendingMusicName() const { return m_pendingMusicName; }
    const std::vector<int32_t>& Channels() const { return m_channels; }

private:
    struct DelayedSound {
        std::string name;
        float delay;
    };

    std::unique_ptr<SoundHostImpl> m_host;
    std::map<std::string, int32_t> m_samples;
    std::map<std::string, int32_t> m_music;
    std::vector<int32_t> m_channels;
    std::map<std::string, float> m_lastStarts;
    int32_t m_requestedMusic = SoundHostImpl::kNoHandle;
    int32_t m_currentMusic = SoundHostImpl::kNoHandle;
    std::vector<DelayedSound> m_delayedSounds;
    std::string m_pendingMusicName;
    float m_pendingMusicDelay = 0.0f;
};

extern SoundManager g_soundManager;
