#pragma once
// Decoding of file bytes into text, as the file system's readers need it.
#include <cstddef>
#include <cstdint>
#include <string>

// Narrow text: the bytes without a leading UTF-8 byte-order mark,
// descrambled when asked; when the text holds a
// CR LF pair every carriage return is erased. Replaces `out`.
void DecodeText(const uint8_t* bytes, size_t count, std::string& out, bool descramble);

// UTF-16 text. 2 bytes or fewer, or an odd count: nothing is decoded, `out`
// stays as it was and the answer is false. A leading FF FE mark means
// little-endian, FE FF big-endian (the mark is dropped); no mark means
// little-endian with the first unit kept. Descrambling starts at the first
// unit after the mark; then every CR and NUL unit is dropped. Replaces `out`.
bool DecodeTextW(const uint8_t* bytes, size_t count, std::u16string& out, bool descramble);
