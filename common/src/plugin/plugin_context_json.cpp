#include "plugin/plugin_context_json.h"

#include <array>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "error/utf.h"
#include "i18n/ui_language.h"
#include "log/logger.h"
#include "removal/path_util.h"

namespace darvane {

PluginContext build_plugin_context(const InstallInfo& info, const std::filesystem::path& data_dir)
{
    const std::optional<std::filesystem::path> log_path = current_log_path();
    PluginContext context;
    context.install_dir = info.install_dir;
    context.data_dir = path_to_utf8(data_dir);
    context.product = info.product;
    context.product_id = info.product_id;
    context.version = info.version;
    // No exe joins the empty name: the directory followed by one backslash.
    context.exe = joined_path_text(utf8_to_path(info.install_dir), utf8_to_path(info.exe.value_or("")));
    context.log_path = log_path ? path_to_utf8(*log_path) : std::string();
    context.lang = std::string(ui_language());
    return context;
}

Result<std::string> plugin_context_to_json(const PluginContext& context)
{
    const std::array<std::pair<std::string_view, const std::string*>, 10> members{{
        {"install_dir", &context.install_dir},
        {"data_dir", &context.data_dir},
        {"product", &context.product},
        {"product_id", &context.product_id},
        {"version", &context.version},
        {"exe", &context.exe},
        {"log_path", &context.log_path},
        {"inputs_json", &context.inputs_json},
        {"lang", &context.lang},
        {"features_json", &context.features_json},
    }};
    // Written member by member: the keys keep this order whatever the JSON library's map does.
    std::string json = "{";
    try {
        for (const auto& [key, value] : members) {
            if (json.size() > 1) json += ',';
            json += nlohmann::json(std::string(key)).dump();
            json += ':';
            json += nlohmann::json(*value).dump();
        }
    } catch (const nlohmann::json::exception& error) {
        return Error(error.what()).context("write plugin context");
    }
    json += '}';
    return json;
}

}  // namespace darvane
