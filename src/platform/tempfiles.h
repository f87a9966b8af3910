// Temporary files: unique names in the system's temporary folder, each file
// created empty when it is named, so that no two callers get the same name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// $TMPDIR when it names an existing folder, else /tmp; with a trailing '/'.
std::string TempFolder();

// Creates an empty file named `prefix` + a unique part + ".tmp" in `folder`
// and returns its full name; nullopt when no file could be created.
std::optional<std::string> CreateTempFile(std::string_view folder, std::string_view prefix);

}  // namespace platform
