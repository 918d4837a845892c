#include "removal/associations_win32.h"

#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>

#include "log/logger.h"
#include "removal/association_names.h"
#include "removal/registry_win32.h"

namespace darvane {
namespace {

constexpr std::string_view classes_key = "Software\\Classes\\";

void remove_association(registry_hive hive, std::string_view identifier, const FileAssoc& association)
{
    if (std::optional<std::string> refusal = association_refusal(identifier, association.ext)) {
        log_warn(*refusal);
        return;
    }
    const std::string extension = normalize_extension(association.ext);
    const std::string prog_id = assoc_prog_id(identifier, extension);
    const std::string extension_key = std::string(classes_key) + extension;
    // The extension key goes only while it still points at our ProgID: another program may have
    // taken the extension over since, and its key is not ours to delete.
    const std::optional<registry_data> current = read_registry_value(hive, extension_key, "");
    if (current && registry_string_text(current->bytes) == prog_id) delete_registry_tree(hive, extension_key);
    delete_registry_tree(hive, std::string(classes_key) + prog_id);
    log_info("removed association " + extension + " (" + prog_id + ")");
}

}  // namespace

void remove_file_associations(std::string_view identifier, const std::vector<FileAssoc>& associations, bool per_machine)
{
    if (associations.empty()) return;
    const registry_hive hive = per_machine ? registry_hive::local_machine : registry_hive::current_user;
    for (const FileAssoc& association : associations) remove_association(hive, identifier, association);
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
}

}  // namespace darvane
