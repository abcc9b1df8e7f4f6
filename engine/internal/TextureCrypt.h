// Encrypted textures: a file that starts with the signature "QVTXENC1" holds a 32-bit
// little-endian length and the picture's bytes enciphered with XXTEA under the
// four-word key. Plain pictures pass through untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {
namespace internal {

bool isEncryptedTexture(const std::string& bytes);
// Replaces bytes by the plain picture; false for a damaged file.
bool decryptTexture(std::string& bytes, const std::array<uint32_t, 4>& key);
// The encrypted form of a picture (the asset tools and tests use it).
std::string encryptTexture(const std::string& plain, const std::array<uint32_t, 4>& key);

}  // namespace internal
}  // namespace engine
