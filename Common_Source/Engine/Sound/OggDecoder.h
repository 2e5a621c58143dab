#pragma once
#include "Sound/AudioMixer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Decodes a whole Ogg Vorbis file held in memory into stereo 16-bit frames at
// the mixer's rate (mono is doubled, extra channels dropped, other rates
// resampled through a sinc filter). Null, with a diagnostic, when the bytes
// are not a playable Ogg Vorbis file or its rate is out of range.
std::unique_ptr<SampleData> DecodeOggSample(const uint8_t* bytes, size_t length);

// A looping Ogg Vorbis track decoded (and resampled) while it plays, from a
// private copy of the bytes. Null, with a diagnostic, as for samples.
std::unique_ptr<MusicSource> OpenOggStream(const uint8_t* bytes, size_t length);

// A looping tracker module (any format libopenmpt reads), from its own copy of
// the bytes; libopenmpt renders it at the output rate itself. Null when
// libopenmpt cannot read it.
std::unique_ptr<MusicSource> OpenModule(const uint8_t* bytes, size_t length);
