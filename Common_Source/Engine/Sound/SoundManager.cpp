/*
 * Loads sounds by name through g_fileSystem, maps each name to a back-end handle and drives the
 * back-end from the main loop. The manager keeps the sample and music maps, the channels it
 * started, each sample's last start time for the repeat guard, the requested and current music,
 * queued delayed sounds and at most one pending track. Update must run once per frame: it counts
 * delays down by g_frameTime, prunes ended channels and advances g_soundClock, which the repeat
 * guard reads. InitWithHost frees everything held on a previous back-end before taking the new
 * one.
 */
#include "Sound/SoundManager.h"

#include "Config/ConfigFile.h"
#include "Core/FrameGlobals.h"
#include "Files/FileSystem.h"
#include "Sound/SoundHostSdl.h"
#include "Text/TextUtils.h"

#include <algorithm>

bool g_soundEnabled = true;
bool g_musicEnabled = true;
SoundHostImpl* g_soundHost = nullptr;
// Advanced only by Update and set back to 0 by InitWithHost.
float g_soundClock = 0.0f;

SoundManager g_soundManager;

namespace {

// The back-end answers -1 for "none"; 0 is never a valid handle either.
bool IsHandle(int32_t handle)
{
    // Both 0 and -1 count as failure answers from the loaders and PlaySample.
    return handle != 0 && handle != SoundHostImpl::kNoHandle;
}

} // namespace

// Samples and music are freed while the back-end still exists, so it gets the FreeSample and
// FreeMusic calls. g_soundHost is cleared only if it still points at this manager's back-end.
SoundManager::~SoundManager()
{
    FreeAllSamples();
    FreeAllMusic();
    if (g_soundHost == m_host.get()) {
        g_soundHost = nullptr;
    }
    m_host.reset();
}

void SoundManager::Init()
{
    InitWithHost(std::make_unique<SoundHostSdl>());
}

// The frees above still go to the old back-end. A null host is accepted; the manager then loads
// and plays nothing.
void SoundManager::InitWithHost(std::unique_ptr<SoundHostImpl> host)
{
    // Handles of an earlier back-end mean nothing to a new one.
    FreeAllSamples();
    FreeAllMusic();
    m_lastStarts.clear();
    m_requestedMusic = SoundHostImpl::kNoHandle;
    if (g_soundHost == m_host.get()) {
        g_soundHost = nullptr;
    }
    m_host = std::move(host);
    g_soundHost = m_host.get();
    if (m_host) {
        m_host->Init();
        m_host->SetVolumes(100, 100, 100);
    }
    g_soundClock = 0.0f;
}

void SoundManager::LoadSample(const std::string& name)
{
    // A name already loaded is skipped; a failed load records nothing, so a later call tries
    // again.
    if (!m_host || m_samples.count(name) != 0) {
        return;
    }
    size_t size = 0;
    const uint8_t* bytes = g_fileSystem.GetFileData(name, size);
    if (!bytes || size == 0) {
        return;
    }
    // The file data is freed afterwards whether or not the back-end accepted it.
    const int32_t handle = m_host->LoadSample(bytes, static_cast<int>(size));
    if (IsHandle(handle)) {
        m_samples[name] = handle;
    }
    // The back-end keeps its own decoded copy.
    g_fileSystem.FreeFileData(name);
}

void SoundManager::LoadPreloadedSamples()
{
    std::string text;
    if (!g_fileSystem.ReadTextFile("sounds.preload", text, true)) {
        return;
    }
    FlattenLineBreaks(text);
    const ConfigFile doc(text);
    std::vector<std::string> names;
    doc.GetStringList("PreloadedSounds", names);
    for (const std::string& name : names) {
        LoadSample(name);
    }
}

int32_t SoundManager::PlaySample(const std::string& name)
{
    if (!g_soundEnabled) {
        return SoundHostImpl::kNoHandle;
    }
    auto last = m_lastStarts.find(name);
    // The guard comes before the lookup. A start at clock 1000 blocks the same name at 1050 (50 <
    // 75) but not at 1075. Only successful starts record a time.
    if (last != m_lastStarts.end() && g_soundClock - last->second < kRepeatGuardMs) {
        return SoundHostImpl::kNoHandle;
    }
    auto sample = m_samples.find(name);
    if (!m_host || sample == m_samples.end()) {
        return SoundHostImpl::kNoHandle;
    }
    const int32_t channel = m_host->PlaySample(sample->second, false);
    // The back-end's failure answer is -1: a failed start is not a start.
    if (!IsHandle(channel)) {
        return SoundHostImpl::kNoHandle;
    }
    // Kept for StopAllSamples and for pruning in Update.
    m_channels.push_back(channel);
    m_lastStarts[name] = g_soundClock;
    return channel;
}

void SoundManager::PlaySampleDelayed(const std::string& name, float delayMs)
{
    // Sound being off is checked only when Update plays it, not when it is queued.
    m_delayedSounds.push_back(DelayedSound {name, delayMs});
}

void SoundManager::StopAllSamples()
{
    if (m_host) {
        for (int32_t channel : m_channels) {
            m_host->StopChannel(channel);
        }
    }
    m_channels.clear();
}

// Channels stop before their samples are freed.
void SoundManager::FreeAllSamples()
{
    StopAllSamples();
    if (m_host) {
        for (const auto& entry : m_samples) {
            m_host->FreeSample(entry.second);
        }
    }
    m_samples.clear();
}

void SoundManager::LoadMusic(const std::string& name)
{
    if (!m_host || m_music.count(name) != 0) {
        return;
    }
    size_t size = 0;
    const uint8_t* bytes = g_fileSystem.GetFileData(name, size);
    if (!bytes || size == 0) {
        return;
    }
    std::string base, extension;
    SplitFileExtension(name, base, extension);
    // Only the "mo3" extension is treated as a module; every other name goes to the Ogg stream
    // decoder.
    const bool isModule = extension == "mo3";
    const int32_t handle = m_host->LoadMusic(bytes, static_cast<int>(size), isModule);
    if (IsHandle(handle)) {
        m_music[name] = handle;
    }
    if (isModule) {
        // The back-end keeps its own copy of either kind; the bytes of a
        // streamed track stay cached in the file system all the same.
        g_fileSystem.FreeFileData(name);
    }
}

void SoundManager::SwitchMusic(int32_t music, bool force, int spare)
{
    // The request is stored even with music off or unchanged, so SetMusicEnabled(true) can start
    // it later.
    m_requestedMusic = music;
    const bool changed = force || music != m_currentMusic;
    if (!g_musicEnabled || !m_host || !changed) {
        return;
    }
    m_host->StopMusic(m_currentMusic);
    // Cleared before the start, so a failed start leaves no current track. A successful one also
    // cancels any delayed pending track.
    m_currentMusic = SoundHostImpl::kNoHandle;
    if (m_host->PlayMusic(music, spare)) {
        m_currentMusic = m_requestedMusic;
        m_pendingMusicName.clear();
    }
}

void SoundManager::PlayMusic(const std::string& name, float delayMs)
{
    if (delayMs <= 0.0f) {
        LoadMusic(name);
        auto it = m_music.find(name);
        if (it != m_music.end()) {
            // Not forced, so asking for the track that is already playing lets it play on.
            SwitchMusic(it->second, false, 1);
        }
        return;
    }
    // Nothing is loaded yet; Update loads the track when the delay ends.
    m_pendingMusicName = name;
    m_pendingMusicDelay = delayMs;
}

void SoundManager::StopCurrentMusic()
{
    if (m_host) {
        m_host->StopMusic(m_currentMusic);
    }
    m_currentMusic = SoundHostImpl::kNoHandle;
}

void SoundManager::SetMusicEnabled(bool on)
{
    g_musicEnabled = on;
    // The current track stops even when turning music on, so the requested track restarts from its
    // beginning.
    if (m_host) {
        m_host->StopMusic(m_currentMusic);
    }
    m_currentMusic = SoundHostImpl::kNoHandle;
    if (on && m_host && m_host->PlayMusic(m_requestedMusic, 0)) {
        m_currentMusic = m_requestedMusic;
        m_pendingMusicName.clear();
    }
}

void SoundManager::FreeAllMusic()
{
    StopCurrentMusic();
    if (m_host) {
        for (const auto& entry : m_music) {
            m_host->FreeMusic(entry.second);
        }
    }
    m_music.clear();
}

void SoundManager::Update()
{
    // Walking backward means erasing entry i does not shift entries still to be visited. The name
    // is copied because erase destroys the entry before PlaySample runs.
    for (size_t i = m_delayedSounds.size(); i-- > 0;) {
        m_delayedSounds[i].delay -= g_frameTime;
        if (m_delayedSounds[i].delay <= 0.0f) {
            const std::string name = m_delayedSounds[i].name;
            m_delayedSounds.erase(m_delayedSounds.begin() + static_cast<std::ptrdiff_t>(i));
            PlaySample(name);
        }
    }

    if (!m_pendingMusicName.empty()) {
        m_pendingMusicDelay -= g_frameTime;
        if (m_pendingMusicDelay <= 0.0f) {
            const std::string name = m_pendingMusicName;
            LoadMusic(name);
            auto it = m_music.find(name);
            if (it != m_music.end()) {
                SwitchMusic(it->second, false, 1);
            }
            // Cleared even when the track failed to load, so a bad name is not tried every frame.
            m_pendingMusicName.clear();
        }
    }

    if (m_host) {
        SoundHostImpl* host = m_host.get();
        // Drops every channel the back-end no longer reports as playing or paused.
        m_channels.erase(std::remove_if(m_channels.begin(), m_channels.end(),
                                        [host](int32_t c) { return !host->IsChannelActive(c); }),
                         m_channels.end());
    } else {
        m_channels.clear();
    }

    // Advanced last, so sounds started this frame record the clock before this frame's time is
    // added.
    g_soundClock += g_frameTime;
}

int32_t SoundManager::SampleHandle(const std::string& name) const
{
    auto it = m_samples.find(name);
    return it == m_samples.end() ? SoundHostImpl::kNoHandle : it->second;
}

int32_t SoundManager::MusicHandle(const std::string& name) const
{
    auto it = m_music.find(name);
    return it == m_music.end() ? SoundHostImpl::kNoHandle : it->second;
}
