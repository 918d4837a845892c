#pragma once
// Names of a file association in the registry: the extension key and the ProgID key, both
// under Software\Classes\, and the check that an entry may be removed at all (a bad name would
// choose which subtree of Software\Classes\ is deleted).

#include <optional>
#include <string>
#include <string_view>

namespace darvane {

// "." then the extension with white space trimmed, leading points removed and ASCII letters
// lowered: " .TXT" and "txt" both give ".txt".
std::string normalize_extension(std::string_view extension);

// The identifier reduced to ASCII letters, digits, "-", "." and "_", then ".", then the
// normalised extension without its leading points: "My App 2" and ".txt" give "MyApp2.txt".
std::string assoc_prog_id(std::string_view identifier, std::string_view normalized_extension);

// Why the association of `extension` for `identifier` must not be removed, or nothing when it
// may: an extension that is empty after normalisation or holds a backslash or a NUL would name
// another key than its own, and an identifier with no character left after the reduction would
// make the ProgID the extension key itself, whatever program it belongs to now.
std::optional<std::string> association_refusal(std::string_view identifier, std::string_view extension);

}  // namespace darvane
