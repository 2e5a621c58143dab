/*
 * Maps the current level's colour kinds to Subset positions and passes level keys and file names
 * through to LevelId. It also plays board sounds from the engine's tables by index, checking the
 * range first.
 */
#include "BoardResources.h"

#include "BoardMedia.h"
#include "levels/LevelRules.h"
#include "Platform/CRuntime.h"
#include "Sound/SoundFiles.h"

#include <cstdio>

std::vector<int> g_colourOrder;

namespace {

int g_previousChipAddPick = 0;

} // namespace

void ResetColourOrder()
{
    const size_t n = g_levelRules.subset.size();
    g_colourOrder.resize(n);
    for (size_t i = 0; i < n; ++i)
        g_colourOrder[i] = int(i);
}

int GetColourSlot(int colourIndex)
{
    if (colourIndex < 0 || size_t(colourIndex) >= g_colourOrder.size())
        return 0;
    return g_colourOrder[size_t(colourIndex)];
}

std::string GetLevelKey(const LevelId& id)
{
    return id.Key();
}

std::string GetLevelFileName(const LevelId& id)
{
    return id.FileName();
}

void PlayEffectSound(int index)
{
    if (index >= 0 && index < kEffectSoundCount)
        board_media::PlaySample(g_effectSoundFiles[index]);
}

void PlayEventSound(int index)
{
    if (index >= 0 && index < kEventSoundCount)
        board_media::PlaySample(g_eventSoundFiles[index]);
}

void PlayChipAddSound()
{
    // k is 0, 1 or 2. Drawing the previous pick moves one on, wrapping, so a previous pick of 2
    // and a draw of 2 play pick 0.
    int k = crt::rand() % 3;
    if (k == g_previousChipAddPick)
        k = (k + 1) % 3;
    PlayEffectSound(EffectSound::FirstChipAdd + k);
    g_previousChipAddPick = k;
}

void ResetChipAddSound()
{
    g_previousChipAddPick = 0;
}
