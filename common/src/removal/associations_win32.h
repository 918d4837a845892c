#pragma once
// Removal of an installation's file associations: the extension keys that still name this
// product's ProgID and the ProgID keys themselves, under Software\Classes\ of the user (HKCU) or,
// for a per-machine installation, of the machine (HKLM).

#include <string_view>
#include <vector>

#include "state/install_info.h"

namespace darvane {

// For each association in order: deletes Software\Classes\<ext> when its default value is still
// this product's ProgID, then Software\Classes\<ProgID> whatever the extension key held; then
// tells the shell once that associations changed. An entry whose names would reach another key
// is skipped with a warning. An empty list does nothing, not even the shell notification.
void remove_file_associations(std::string_view identifier, const std::vector<FileAssoc>& associations,
                              bool per_machine);

}  // namespace darvane
