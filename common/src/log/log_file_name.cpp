#include "log/log_file_name.h"

#include <array>

namespace darvane {
namespace {

constexpr std::string_view forbidden_in_file_name = "\"*/:<>?\\|";
constexpr std::string_view fallback_file_name = "Unknown";

// Unicode white space in UTF-8, beyond the ASCII controls that are already replaced.
constexpr std::array<std::string_view, 20> white_space = {
    " ",
    "\xC2\x85",                                                      // next line
    "\xC2\xA0",                                                      // no-break space
    "\xE1\x9A\x80",                                                  // ogham space mark
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83",  // en quad .. hair space
    "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87",
    "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9",                                  // line and paragraph separators
    "\xE2\x80\xAF", "\xE2\x81\x9F",                                  // narrow and mathematical spaces
    "\xE3\x80\x80",                                                  // ideographic space
};

std::string_view trim_white_space(std::string_view text) {
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (std::string_view space : white_space) {
            if (text.starts_with(space)) {
                text.remove_prefix(space.size());
                stripped = true;
            }
            if (text.ends_with(space)) {
                text.remove_suffix(space.size());
                stripped = true;
            }
        }
    }
    return text;
}

}  // namespace

std::string safe_file_name(std::string_view text) {
    std::string replaced(text);
    for (char& c : replaced) {
        if (static_cast<unsigned char>(c) < 0x20 || forbidden_in_file_name.find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    std::string_view name = trim_white_space(replaced);
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) {
        name.remove_suffix(1);
    }
    name = trim_white_space(name);
    return name.empty() ? std::string(fallback_file_name) : std::string(name);
}

std::string log_file_name(std::string_view product, std::uint32_t process_id) {
    return safe_file_name(product) + "-uninstall-" + std::to_string(process_id) + ".log";
}

bool is_product_log_name(std::string_view product, std::string_view file_name) {
    const std::string safe = safe_file_name(product);
    if (!file_name.ends_with(".log")) {
        return false;
    }
    return file_name.starts_with(safe + "-install-") || file_name.starts_with(safe + "-uninstall-");
}

bool is_older_than_days(clock_units now, clock_units last_write, unsigned days) {
    constexpr clock_units units_per_day = 86'400 * units_per_second;
    return last_write <= now && now - last_write > days * units_per_day;
}

}  // namespace darvane
