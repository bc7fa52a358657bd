// Writes a whole file so that readers see either the old content or the new one, never a part:
// the text goes to a temporary file beside the target, is flushed to disk, and is renamed over it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Creates the parent folder when missing. False (and `error` set) on any failure; the target is
// then untouched and the temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error);

} // namespace engine
