#pragma once
// Recording stand-ins for the platform services behind the front ends.
#include "Frontends/AdProvider.h"
#include "Frontends/NotificationBackend.h"

#include <cstdint>
#include <string>
#include <vector>

namespace shell_test {

// Arguments of one Schedule call, kept in call order by the log.
struct ScheduledNotification {
    std::string name;
    std::string text;
    std::string action;
    std::string extra;
    int number = -1;
    int64_t fireTime = 0;
};

struct NotificationLog {
    // Counts of Init, Shutdown and ClearDelivered calls.
    int inits = 0;
    int shutdowns = 0;
    int clears = 0;
    std::vector<ScheduledNotification> scheduled;
    std::vector<std::string> cancelled;
};

class FakeNotificationBackend : public NotificationBackend {
public:
    explicit FakeNotificationBackend(NotificationLog* log) : m_log(log) { }
    void Init(Notifications*) override { ++m_log->inits; }
    void Shutdown() override { ++m_log->shutdowns; }
    void Schedule(const std::string& name, const std::string& text, const std::string& action, const std::string& extra,
                  int number, int64_t fireTimeSeconds) override
    {
        m_log->scheduled.push_back({name, text, action, extra, number, fireTimeSeconds});
    }
    void Cancel(const std::string& name) override { m_log->cancelled.push_back(name); }
    void ClearDelivered(DeliveredClearedCallback callback) override
    {
        // The callback runs at once, inside this call, so code waiting for it carries on before
        // ClearDelivered returns.
        ++m_log->clears;
        callback();
    }

private:
    NotificationLog* m_log;
};

struct ProviderLog {
    std::vector<std::string> calls; // "<provider>:<operation>"
};

class FakeAdProvider : public AdProvider {
public:
    FakeAdProvider(std::string name, ProviderLog* log) : m_name(std::move(name)),
                                                         m_log(log) { }
    void Update(float) override { m_log->calls.push_back(m_name + ":update"); }
    // The placement is added in decimal, so placement 3 from provider B logs "B:video3".
    void ShowRewardedVideo(int placement) override { m_log->calls.push_back(m_name + ":video" + std::to_string(placement)); }
    void CancelRewardedVideo() override { m_log->calls.push_back(m_name + ":cancel"); }
    void ShowInterstitial() override { m_log->calls.push_back(m_name + ":interstitial"); }

private:
    std::string m_name;
    ProviderLog* m_log;
};

} // namespace shell_test
