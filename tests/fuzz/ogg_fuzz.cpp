// The sound manager's Ogg Vorbis readers from memory: the whole-sample
// decoder, and the music stream read for a few blocks (past the loop of a
// short file). The seeds are at 44.1, 22.05 (mono) and 48 kHz, so both the
// direct and the resampled paths are reached.
#include "Sound/OggDecoder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodeOggSample(data, size);
    if (std::unique_ptr<MusicSource> stream = OpenOggStream(data, size)) {
        std::vector<float> block(2 * 4096);
        for (int i = 0; i < 8; ++i)
            if (stream->Read(block.data(), 4096) == 0)
                break;
    }
    return 0;
}
