#include "removal/path_util.h"

#include <blake3.h>

namespace darvane {

std::string blake3_hex(std::span<const std::uint8_t> bytes)
{
    blake3_hasher hasher;
    blake3_hasher_init(&hasher);
    blake3_hasher_update(&hasher, bytes.data(), bytes.size());
    std::uint8_t digest[BLAKE3_OUT_LEN];
    blake3_hasher_finalize(&hasher, digest, BLAKE3_OUT_LEN);

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * BLAKE3_OUT_LEN);
    for (const std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

std::string blake3_hex(std::string_view bytes)
{
    return blake3_hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace darvane
