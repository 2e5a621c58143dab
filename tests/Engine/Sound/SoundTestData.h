#pragma once
#include <cstdint>
#include <vector>

namespace sound_test {

// An Ogg Vorbis file of the given interleaved float frames (-1..1).
std::vector<uint8_t> EncodeOgg(const std::vector<float>& interleaved, int channels, int rate);

// A sine tone of `frames` frames as an Ogg Vorbis file.
std::vector<uint8_t> MakeToneOgg(int frames, int channels = 2, int rate = 44100, float frequency = 440.0f,
                                 float amplitude = 0.5f);

// A small 4-channel "M.K." tracker module that plays a looping square wave.
std::vector<uint8_t> MakeModule();

} // namespace sound_test
