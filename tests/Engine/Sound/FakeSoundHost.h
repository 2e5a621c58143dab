/*
 * Stands in for the audio back-end so the sound manager can be tested without a device. Every call
 * is counted or appended to a public vector for the test to inspect. Loads and plays take handles
 * from one shared counter, and the `failLoads` and `failPlays` switches make them fail. The
 * `active` set models which channels are still playing, and a test can erase from it to simulate a
 * sound ending.
 */
#pragma once
#include "Sound/SoundHostImpl.h"

#include <set>
#include <string>
#include <vector>

// A back-end that records what the sound manager asks of it.
class FakeSoundHost : public SoundHostImpl {
public:
    // One LoadMusic call as seen by the back-end, so tests can check the module flag chosen for
    // each file.
    struct MusicLoad {
        int length;
        bool isModule;
    };

    void Init() override { ++inits; }
    void SetVolumes(int m, int s, int st) override { volumes = {m, s, st}; }
    void PauseAll() override { ++pauses; }
    void ResumeAll() override { }
    int32_t LoadSample(const uint8_t*, int length) override
    {
        sampleLoads.push_back(length);
        // A failed load still records its length but does not advance the counter, so the next
        // success gets the next number.
        return failLoads ? kNoHandle : ++lastHandle;
    }
    void FreeSample(int32_t sample) override { freedSamples.push_back(sample); }
    int32_t PlaySample(int32_t sample, bool) override
    {
        // Recorded before the failure check, so a refused start still shows up in `playedSamples`.
        playedSamples.push_back(sample);
        if (failPlays) {
            return kNoHandle;
        }
        // Channel numbers come from the same counter as sample and music handles, so no two
        // handles ever match.
        active.insert(++lastHandle);
        return lastHandle;
    }
    bool IsChannelActive(int32_t channel) override { return active.count(channel) != 0; }
    void SetChannelPaused(int32_t, bool) override { }
    void StopChannel(int32_t channel) override
    {
        stoppedChannels.push_back(channel);
        active.erase(channel);
    }
    int32_t LoadMusic(const uint8_t*, int length, bool isModule) override
    {
        musicLoads.push_back({length, isModule});
        return failLoads ? kNoHandle : ++lastHandle;
    }
    void FreeMusic(int32_t music) override { freedMusic.push_back(music); }
    bool PlayMusic(int32_t music, int) override
    {
        playedMusic.push_back(music);
        // Only positive handles count as playable here.
        return music > 0;
    }
    void StopMusic(int32_t music) override { stoppedMusic.push_back(music); }

    int inits = 0;
    int pauses = 0;
    std::vector<int> volumes;
    bool failLoads = false;
    bool failPlays = false;
    // The first handle handed out is 101.
    int32_t lastHandle = 100;
    std::set<int32_t> active;
    std::vector<int> sampleLoads;
    std::vector<int32_t> freedSamples, playedSamples, stoppedChannels;
    std::vector<MusicLoad> musicLoads;
    std::vector<int32_t> freedMusic, playedMusic, stoppedMusic;
};
