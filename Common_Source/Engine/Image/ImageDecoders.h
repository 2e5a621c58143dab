#pragma once
#include "DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Decoders from memory (the whole file in bytes/size). Every one returns an
// image without pixels, after a diagnostic, on input it cannot use: a corrupt
// or truncated file never ends the program, and images with a side above 8192
// pixels are rejected before any pixel buffer is allocated.

// WebP: RGBA (format 2), padded to powers of two.
DecodedImage DecodeWebp(const std::uint8_t* bytes, std::size_t size);
// JPEG (greyscale or colour): RGBA with alpha 255 (format 2), padded.
DecodedImage DecodeJpeg(const std::uint8_t* bytes, std::size_t size);
// PNG: RGB (format 1) or RGBA (format 2), 8 bits per channel, padded, padding
// cleared to 0. Palettes, low bit depths and grey expand to RGB(A); a
// transparency chunk becomes alpha; 16-bit channels are cut to 8.
DecodedImage DecodePng(const std::uint8_t* bytes, std::size_t size);
// PVR containers: the stored texture data unchanged, with its format code and
// mip count. Every length in the header is checked against the file.
DecodedImage DecodePvrLegacy(const std::uint8_t* bytes, std::size_t size);
DecodedImage DecodePvr3(const std::uint8_t* bytes, std::size_t size);
// True when the bytes start with a version-3 PVR tag (either byte order).
bool IsPvr3(const std::uint8_t* bytes, std::size_t size);

// The image's size in pixels from the file's header alone, without decoding
// its pixels (a PVR file, whose data is copied as it is, is decoded): false
// when the header cannot be read or a side is outside 1..8192.
bool ReadImageSize(const std::string& extension, const std::uint8_t* bytes, std::size_t size, int& width,
                   int& height);
// JPEG: the size from the frame header, read by libjpeg.
bool ReadJpegSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

// The decoder for a lower-case file extension ("webp", "jpg", "png", "pvr");
// any other extension decodes nothing.
DecodedImage DecodeImage(const std::string& extension, const std::uint8_t* bytes, std::size_t size);
