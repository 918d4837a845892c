// What a plug-in host child is told about the installation, as one JSON object on its
// standard input. Ten texts; the parent builds and writes them, the child reads them here.
#pragma once

#include <string>
#include <string_view>

#include "error/error.h"

namespace darvane {

struct PluginContext {
    std::string install_dir;
    std::string data_dir;
    std::string product;
    std::string product_id;
    std::string version;
    std::string exe;
    std::string log_path;
    std::string inputs_json;
    std::string lang;
    std::string features_json;
};

// Requires install_dir, product, product_id, version, exe and log_path; the other four are
// empty when missing.
Result<PluginContext> parse_plugin_context(std::string_view text);

}  // namespace darvane
