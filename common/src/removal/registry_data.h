#pragma once
// What the installer wrote into the registry, worked out from a `RegistryEntry` without touching
// the registry: the hive it names, the value type and the exact bytes of the value, so that a
// value is removed only while it still holds them. Also the hexadecimal decoder of "binary" data
// and the reading of a registry string.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "error/error.h"
#include "state/install_info.h"

namespace darvane {

// The two hives an installation writes to.
enum class registry_hive { current_user, local_machine };

// "HKCU" or "HKLM", ASCII case ignored; any other text selects nothing.
std::optional<registry_hive> parse_registry_hive(std::string_view text);

// Registry value types (the Win32 REG_* numbers).
inline constexpr std::uint32_t reg_sz = 1;
inline constexpr std::uint32_t reg_expand_sz = 2;
inline constexpr std::uint32_t reg_binary = 3;
inline constexpr std::uint32_t reg_dword = 4;
inline constexpr std::uint32_t reg_multi_sz = 7;
inline constexpr std::uint32_t reg_qword = 11;

// A value as the registry holds it: its type and its bytes.
struct registry_data {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const registry_data&, const registry_data&) = default;
};

// The type and bytes the installer wrote for `kind` and `value`; nothing when the two do not
// pair (a list for "sz", text for "dword", ...) or "binary" text that is not hexadecimal.
std::optional<registry_data> expected_registry_data(RegistryValueKind kind, const RegistryValue& value);

// Bytes from pairs of hexadecimal digits (either case); an odd length or any other character
// is an error.
Result<std::vector<std::uint8_t>> decode_hex(std::string_view text);

// Registry string bytes (UTF-16 little-endian) read up to the first NUL unit, as UTF-8; an odd
// trailing byte is dropped and units that do not decode become U+FFFD.
std::string registry_string_text(std::span<const std::uint8_t> bytes);

}  // namespace darvane
