#pragma once
// Shared by the decoders: the checks and the buffer of a padded image.
#include "DecodedImage.h"

// Checks the image size (1..8192 on each side) and allocates a buffer of
// padded width x padded height x channels bytes (not cleared: the decoder
// fills the image and ClearPadding the rest). On failure reports
// "<decoder>: ..." and leaves the image without pixels.
bool AllocatePaddedImage(DecodedImage& image, int width, int height, int channels,
                         const char* decoder);

// Zeroes the bytes outside the image area of a padded buffer.
void ClearPadding(DecodedImage& image, int channels);
