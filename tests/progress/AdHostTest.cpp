/*
 * Checks how the ad host spaces interstitials by time and by levels loaded, and which provider it
 * picks for each call. The fixture adds fake providers whose readiness flags are set up front, and
 * each one writes its calls into the shared log m_log. Tests move the clock s_now, call Update,
 * CountLevelLoaded and the Show methods in order, and then compare the log or the host's timer and
 * level counter with what they expect.
 */
#include "FakeFrontends.h"
#include "ShellFixture.h"
#include "TestMessageBoxes.h"

#include "Files/StringTable.h"
#include "Frontends/AdHost.h"

#include <memory>
#include <string>
#include <vector>

namespace shell_test {
namespace {

class AdHost : public ShellFixture {
protected:
    void AddProvider(const std::string& name, bool interstitial, bool video)
    {
        // Each provider writes "<name>:<operation>" into m_log and keeps a pointer to it. The two
        // flags decide whether the host picks this provider for an interstitial or a video.
        auto provider = std::make_unique<FakeAdProvider>(name, &m_log);
        provider->interstitialReady = interstitial;
        provider->rewardedVideoReady = video;
        // Providers join in call order, and that order decides which ready provider serves a
        // request.
        g_adHost.AddProvider(std::move(provider));
    }
    ProviderLog m_log;
};

TEST_F(AdHost, InterstitialWithoutProvidersStillResetsThePacing)
{
    // With no providers, Show still counts as shown: the timer takes the current time and the
    // level counter is set back to 1.
    g_adHost.Update(16.0f);
    g_adHost.CountLevelLoaded();
    g_adHost.ShowInterstitial();
    EXPECT_EQ(g_adHost.timer.time, s_now);
    EXPECT_EQ(g_adHost.levelsBeforeInterstitial, 1);
}

TEST_F(AdHost, InterstitialsAreAtLeast180SecondsAndOneLevelApart)
{
    AddProvider("A", true, false);
    g_adHost.Update(16.0f);
    g_adHost.ShowInterstitial(); // no level played yet
    // The first Show is refused because no level has been counted, so only the update reaches the
    // log.
    EXPECT_TRUE(m_log.calls.size() == 1 && m_log.calls[0] == "A:update");

    g_adHost.CountLevelLoaded();
    // This Show is served at time t0; the next one at t0+100 is refused, and the one at t0+180 is
    // served because a level was counted in between.
    g_adHost.ShowInterstitial();
    s_now += 100;
    g_adHost.Update(16.0f);
    g_adHost.CountLevelLoaded();
    g_adHost.ShowInterstitial(); // 100 s later: too soon
    s_now += 80;
    g_adHost.Update(16.0f);
    g_adHost.ShowInterstitial(); // 180 s after the first, a level in between
    g_adHost.ShowInterstitial(); // no level since
    // Two interstitials in total: one at the first allowed Show and one at 180 s. The final Show
    // finds no level counted since the last ad.
    EXPECT_EQ(m_log.calls, (std::vector<std::string> {"A:update", "A:interstitial", "A:update", "A:update", "A:interstitial"}));
}

TEST_F(AdHost, FirstReadyProviderServes)
{
    AddProvider("A", false, false);
    AddProvider("B", true, true);
    AddProvider("C", true, true);
    g_adHost.Update(16.0f);
    g_adHost.CountLevelLoaded();
    g_adHost.ShowInterstitial();
    // Every provider gets Update in order, but only the first ready one, B, serves the request;
    // the cancel also goes to B.
    g_adHost.ShowRewardedVideo(3);
    g_adHost.CancelRewardedVideo();
    EXPECT_EQ(m_log.calls, (std::vector<std::string> {"A:update", "B:update", "C:update", "B:interstitial", "B:video3",
                                                      "B:cancel"}));
}

TEST_F(AdHost, PacingPast2038)
{
    AddProvider("A", true, false);
    // 2200000000 is above the largest 32-bit signed value, so the timer must hold a wider value
    // for the 180 s gap to compare correctly.
    s_now = 2200000000;
    g_adHost.timer.time = 2200000000 - 179;
    g_adHost.levelsBeforeInterstitial = 0;
    g_adHost.Update(16.0f);
    g_adHost.ShowInterstitial();
    // 179 s after the last ad, no interstitial is shown and the timer keeps its old value.
    EXPECT_EQ(g_adHost.timer.time, 2200000000 - 179);
    s_now += 1;
    g_adHost.Update(16.0f);
    g_adHost.ShowInterstitial();
    // At exactly 180 s the interstitial is shown and the timer moves to the current time.
    EXPECT_EQ(g_adHost.timer.time, 2200000001);
}

// The localised texts, as UTF-8, in a warning box (no game window here, so
// the box has no owner).
TEST_F(AdHost, NoVideoMessageIsAWarningBox)
{
    g_stringTable.Set("no_video_title", u"Pas de vid\u00e9o");
    g_stringTable.Set("no_video_message", u"Aucune vid\u00e9o\npour l'instant.");
    testing_support::RecordingMessageBoxes boxes;
    // The UTF-16 strings come out as UTF-8 bytes, so é becomes the two bytes C3 A9.
    g_adHost.ShowNoVideoMessage(0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Pas de vid\xc3\xa9o");
    EXPECT_EQ(boxes.boxes[0].text, "Aucune vid\xc3\xa9o\npour l'instant.");
    EXPECT_EQ(boxes.boxes[0].owner, nullptr);
}

} // namespace
} // namespace shell_test
