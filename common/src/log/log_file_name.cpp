#include "log/log_file_name.h"

#include "removal/text_util.h"

namespace darvane {
namespace {

constexpr std::string_view forbidden_in_file_name = "\"*/:<>?\\|";
constexpr std::string_view fallback_file_name = "Unknown";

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
