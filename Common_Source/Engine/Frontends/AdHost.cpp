/*
 * Holds the ad providers and forwards each show or cancel request to the first one whose matching
 * ready flag is set, doing nothing when none is. Update ticks every provider and then the shared
 * timer, whose now the game host compares with the time of the last interstitial. CountLevelLoaded
 * lowers the level count that the same check reads.
 */
#include "Frontends/AdHost.h"

#include "Files/StringTable.h"
#include "Text/TextUtils.h"
#include "Window/WarningBox.h"

#include <cstdint>

GameAdHost g_adHost;

// The flag is passed as a pointer to member, so one search serves both interstitials and rewarded
// videos.
AdProvider* AdHost::FirstReady(bool AdProvider::*ready) const
{
    for (const auto& provider : m_providers)
        if ((*provider).*ready)
            return provider.get();
    return nullptr;
}

void AdHost::ShowInterstitial()
{
    if (AdProvider* provider = FirstReady(&AdProvider::interstitialReady))
        provider->ShowInterstitial();
}

void AdHost::OnRewardedVideoCompleted(int) { }

void AdHost::ShowNoVideoMessage(int)
{
    ShowWarningBox(ToUtf8(g_stringTable.Get("no_video_title")), ToUtf8(g_stringTable.Get("no_video_message")));
}

void AdHost::ShowRewardedVideo(int placement)
{
    if (AdProvider* provider = FirstReady(&AdProvider::rewardedVideoReady))
        provider->ShowRewardedVideo(placement);
}

void AdHost::CancelRewardedVideo()
{
    if (AdProvider* provider = FirstReady(&AdProvider::rewardedVideoReady))
        provider->CancelRewardedVideo();
}

void AdHost::AddProvider(std::unique_ptr<AdProvider> provider)
{
    if (provider)
        m_providers.push_back(std::move(provider));
}

void AdHost::RemoveAllProviders()
{
    m_providers.clear();
}

void AdHost::CountLevelLoaded()
{
    // Held at its lowest value rather than wrapping to "many levels to go".
    if (levelsBeforeInterstitial > INT32_MIN)
        --levelsBeforeInterstitial;
}

void AdHost::Update(float frameTimeMs)
{
    for (const auto& provider : m_providers)
        provider->Update(frameTimeMs);
    timer.Update();
}

void GameAdHost::ShowInterstitial()
{
    // Seconds since the last one, in 64 bits: a clock past 2038 or set back
    // far cannot wrap into "long ago".
    if (timer.now - timer.time < kInterstitialSpacingSeconds)
        return;
    if (levelsBeforeInterstitial > 0)
        return;
    AdHost::ShowInterstitial();
    // The time and the level count are reset even when no provider was ready, so the next attempt
    // again waits 180 s and one loaded level.
    timer.time = timer.now;
    levelsBeforeInterstitial = 1;
}
