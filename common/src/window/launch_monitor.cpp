#include "window/launch_monitor.h"

#include <charconv>
#include <atomic>

namespace darvane {
namespace {

// A signed 32-bit decimal number: an optional sign, then digits and nothing else.
bool parse_coordinate(std::string_view text, std::int32_t& value)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes "-" itself but never "+"; a second sign is not a number.
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return false;
    }
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    return ec == std::errc() && ptr == end;
}

// The once-cell: 0 empty, 1 being stored, 2 stored. Only the first store gets past 0.
std::atomic<int> stored_state{0};
std::atomic<std::uint64_t> stored_bits{0};

}  // namespace

std::variant<LaunchMonitorPoint, std::string> parse_monitor_point(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::string("expected monitor point x,y");
    LaunchMonitorPoint point;
    if (!parse_coordinate(text.substr(0, comma), point.x)) return std::string("invalid monitor x coordinate");
    if (!parse_coordinate(text.substr(comma + 1), point.y)) return std::string("invalid monitor y coordinate");
    return point;
}

std::string monitor_point_text(LaunchMonitorPoint point)
{
    return std::to_string(point.x) + "," + std::to_string(point.y);
}

void set_launch_monitor(std::int32_t x, std::int32_t y)
{
    int empty = 0;
    if (!stored_state.compare_exchange_strong(empty, 1)) return;
    stored_bits.store((static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y));
    stored_state.store(2, std::memory_order_release);
}

LaunchMonitorPoint stored_launch_monitor()
{
    if (stored_state.load(std::memory_order_acquire) != 2) return {};
    const std::uint64_t bits = stored_bits.load();
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(bits))};
}

std::int32_t scale_for_dpi(std::int32_t value, std::uint32_t dpi)
{
    return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * static_cast<std::int64_t>(dpi) / 96);
}

std::int32_t centred_edge(std::int32_t start, std::int32_t available, std::int32_t size)
{
    const std::int32_t half = (available - size) / 2;
    return start + (half > 0 ? half : 0);
}

LaunchMonitorPoint rectangle_centre(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return {left + (right - left) / 2, top + (bottom - top) / 2};
}

}  // namespace darvane
