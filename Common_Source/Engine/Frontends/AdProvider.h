#pragma once
// One advertising service as the ad host sees it. The desktop build has none;
// a platform layer would install providers with AdHost::AddProvider.
class AdProvider {
public:
    virtual ~AdProvider() = default;

    virtual void Update(float frameTimeMs) = 0;
    virtual void ShowRewardedVideo(int placement) = 0;
    virtual void CancelRewardedVideo() = 0;
    virtual void ShowInterstitial() = 0;

    bool rewardedVideoReady = false;
    bool interstitialReady = false;
};
