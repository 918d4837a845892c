// Path and text helpers of the removal steps and the product lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace darvane {

// The standard unkeyed BLAKE3 digest (32 bytes) as 64 lowercase hexadecimal digits.
std::string blake3_hex(std::span<const std::uint8_t> bytes);
std::string blake3_hex(std::string_view bytes);

}  // namespace darvane
