/*
 * Encrypts and decrypts whole files with XXTEA over 32-bit words. The layout is an 8-byte
 * signature, a 4-byte length with the low byte first, then the encrypted body padded to whole
 * words. The length lets decryption drop the padding again.
 */
#include "engine/internal/TextureCrypt.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {
namespace internal {

namespace {
const char kSignature[8] = {'Q', 'V', 'T', 'X', 'E', 'N', 'C', '1'};
constexpr uint32_t kDelta = 0x9e3779b9;

uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e,
            const std::array<uint32_t, 4>& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void encipher(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
    uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    // Short data gets more rounds: 2 words give 32, 100 words give 6.
    uint32_t rounds = 6 + 52 / n, sum = 0, z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = 0; p < n; ++p) {
            uint32_t y = v[(p + 1) % n];
            // The new word feeds the next step, so the order of p matters.
            z = v[p] += mx(sum, y, z, p, e, k);
        }
    }
}

void decipher(std::vector<uint32_t>& v, const std::array<uint32_t, 4>& k) {
    uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    // Undoes encipher backwards: sum starts at its final value and words go from last to first.
    uint32_t rounds = 6 + 52 / n, sum = rounds * kDelta, y = v[0];
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3;
        for (uint32_t p = n; p-- > 0;) {
            uint32_t z = v[(p + n - 1) % n];
            y = v[p] -= mx(sum, y, z, p, e, k);
        }
        sum -= kDelta;
    }
}

std::vector<uint32_t> toWords(const char* data, size_t size) {
    // Rounds up, so 5 bytes fill 2 words with zeros at the end.
    std::vector<uint32_t> words((size + 3) / 4, 0);
    for (size_t i = 0; i < size; ++i)
        words[i / 4] |= static_cast<uint32_t>(static_cast<unsigned char>(data[i])) << (8 * (i % 4));
    return words;
}
}  // namespace

bool isEncryptedTexture(const std::string& bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

bool decryptTexture(std::string& bytes, const std::array<uint32_t, 4>& key) {
    if (!isEncryptedTexture(bytes)) return false;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[8 + i])) << (8 * i);
    size_t body = bytes.size() - 12;
    // Checked before any change, so a false result leaves bytes as they were. The cipher needs at
    // least two words, hence 8.
    if (body % 4 != 0 || length > body || body < 8) return false;
    std::vector<uint32_t> words = toWords(bytes.data() + 12, body);
    decipher(words, key);
    std::string plain(length, '\0');
    for (size_t i = 0; i < length; ++i)
        plain[i] = static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xff);
    bytes.swap(plain);
    // True means that the layout fitted; a wrong key is not noticed here.
    return true;
}

std::string encryptTexture(const std::string& plain, const std::array<uint32_t, 4>& key) {
    // 13 bytes become 16, while 0 to 8 bytes become 8.
    size_t padded = std::max<size_t>(8, (plain.size() + 3) / 4 * 4);
    std::vector<uint32_t> words = toWords(plain.data(), plain.size());
    words.resize(padded / 4, 0);
    encipher(words, key);
    std::string out(kSignature, 8);
    uint32_t length = static_cast<uint32_t>(plain.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((length >> (8 * i)) & 0xff));
    for (size_t i = 0; i < padded; ++i)
        out.push_back(static_cast<char>((words[i / 4] >> (8 * (i % 4))) & 0xff));
    return out;
}

}  // namespace internal
}  // namespace engine
