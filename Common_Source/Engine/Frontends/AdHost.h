#pragma once
// The game's one place to ask for advertisements: it forwards to the first
// ready provider of its list. No provider exists on this platform, so in the
// game every operation finds nothing to call; the frame loop still updates the
// host and the level loader still counts levels for the interstitial pacing.
#include "Frontends/AdProvider.h"
#include "Frontends/GameTimer.h"

#include <cstdint>
#include <memory>
#include <vector>

class AdHost {
public:
    AdHost() = default;
    AdHost(const AdHost&) = delete;
    AdHost& operator=(const AdHost&) = delete;
    virtual ~AdHost() = default;

    // The first provider with an interstitial ready shows it.
    virtual void ShowInterstitial();
    virtual void OnRewardedVideoCompleted(int placement);
    // A warning box over the game's window: the text "no_video_message" and
    // the caption "no_video_title" of the string table.
    virtual void ShowNoVideoMessage(int placement);
    // The first provider with a rewarded video ready shows or cancels it.
    virtual void ShowRewardedVideo(int placement);
    virtual void CancelRewardedVideo();

    // The host owns its providers from here on.
    void AddProvider(std::unique_ptr<AdProvider> provider);
    void RemoveAllProviders();
    // Per frame: every provider, then the timer (its now = the wall clock).
    void Update(float frameTimeMs);
    // The level loader counts each level it loads towards the next interstitial.
    void CountLevelLoaded();

    GameTimer timer;                  // time = when the last interstitial was offered
    int levelsBeforeInterstitial = 1; // levels still to play before the next one

protected:
    // The first provider, in list order, with this ready flag set, or null.
    AdProvider* FirstReady(bool AdProvider::*ready) const;

    std::vector<std::unique_ptr<AdProvider>> m_providers;
};

// Paces interstitials: at most one per 180 s, and at least one level between
// two of them.
class GameAdHost : public AdHost {
public:
    static constexpr int64_t kInterstitialSpacingSeconds = 180;
    void ShowInterstitial() override;
};

extern GameAdHost g_adHost;
