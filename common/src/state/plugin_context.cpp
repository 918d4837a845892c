#include "state/plugin_context.h"

#include <array>

#include "state/record_reader.h"

namespace darvane {

namespace {

Result<PluginContext> read_plugin_context_value(const JsonValue& value)
{
    using F = PluginContext;
    static const std::array<Field<F>, 10> fields{
        field("install_dir", FieldRule::required, &F::install_dir, read_text),
        field("data_dir", FieldRule::defaulted, &F::data_dir, read_text),
        field("product", FieldRule::required, &F::product, read_text),
        field("product_id", FieldRule::required, &F::product_id, read_text),
        field("version", FieldRule::required, &F::version, read_text),
        field("exe", FieldRule::required, &F::exe, read_text),
        field("log_path", FieldRule::required, &F::log_path, read_text),
        field("inputs_json", FieldRule::defaulted, &F::inputs_json, read_text),
        field("lang", FieldRule::defaulted, &F::lang, read_text),
        field("features_json", FieldRule::defaulted, &F::features_json, read_text),
    };
    return read_record<F>(value, "struct PluginContext", fields);
}

}  // namespace

Result<PluginContext> parse_plugin_context(std::string_view text)
{
    return parse_record<PluginContext>(text, read_plugin_context_value);
}

}  // namespace darvane
