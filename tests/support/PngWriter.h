// PNG files from an Image, with no library: 8-bit RGB, no interlace, every
// row filter 0, the zlib stream made of stored (uncompressed) deflate blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Image.h"

namespace sferon::test {

// The whole file's bytes. An empty image (0 wide or high) gives an empty
// vector: PNG has no such picture.
std::vector<uint8_t> EncodePng(const Image& image);
// Writes EncodePng(image) to path (replacing it). On failure returns false
// and, if error is given, says why.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);

// The checksums PNG and zlib use: CRC-32 (ISO 3309, as in PNG chunks;
// pass a previous result as crc to continue) and Adler-32 (RFC 1950).
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace sferon::test
