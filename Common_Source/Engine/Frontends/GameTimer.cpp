/*
 * Keeps the wall-clock source that every timer reads (the system clock unless a test installs
 * another) and stores one timer's start time under the config key Time.
 */
#include "Frontends/GameTimer.h"

#include "Config/ConfigFile.h"
#include "Config/ConfigWriter.h"

#include "Platform/SystemClock.h"

namespace {
ClockSource g_clockSource = nullptr;
} // namespace

int64_t GetTimeOfDaySeconds()
{
    return g_clockSource ? g_clockSource() : platform::WallClockSeconds();
}

void SetClockSource(ClockSource source)
{
    g_clockSource = source;
}

void GameTimer::Load(const ConfigFile& doc)
{
    doc.GetInt64("Time", time);
}

void GameTimer::Save(ConfigWriter& writer) const
{
    writer.WriteInt64("Time", time);
}

void GameTimer::Update()
{
    now = GetTimeOfDaySeconds();
}
