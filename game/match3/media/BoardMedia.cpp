/*
 * Plays a board sound by file name, loading the sample first; an empty name plays nothing.
 */
#include "BoardMedia.h"

#include "Sound/SoundManager.h"

namespace board_media {

void PlaySample(const std::string& file)
{
    if (file.empty())
        return;
    g_soundManager.LoadSample(file);
    g_soundManager.PlaySample(file);
}

} // namespace board_media
