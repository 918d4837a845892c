// Feeds arbitrary bytes to the three state-file readers. The first byte picks the reader
// (0: installer_info.json, 1: installer_manifest.json, 2: a plug-in context, modulo 3); the
// rest is the text. Every input must give a record or an error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/install_info.h"
#include "state/manifest.h"
#include "state/plugin_context.h"

namespace {

template <typename Record>
void check(const darvane::Result<Record>& result)
{
    // An error always says something; its text is built whole without fault.
    if (!result.ok() && result.error().text().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: check(darvane::parse_install_info(text)); break;
    case 1: check(darvane::parse_manifest(text)); break;
    default: check(darvane::parse_plugin_context(text)); break;
    }
    return 0;
}
