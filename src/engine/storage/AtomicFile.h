// Writes a whole file so that readers see either the old content or the new one, never a part:
// the text goes to a temporary file beside the target, is flushed to disk, and is renamed over it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file a write to `target` should replace: symbolic links are followed to their final target
// (which need not exist yet), so that a link is written through rather than replaced. Null, with
// `error` set, when that path exists and is not a regular file (a folder, a FIFO, a device, a
// socket): renaming over it would destroy it.
std::optional<std::filesystem::path> ResolveWriteTarget(const std::filesystem::path& target, std::string& error);

// A new, empty temporary file beside `target` (created exclusively, never through a link); its
// descriptor, or -1 with `error` set. `temp` receives its path.
int CreateTempBeside(const std::filesystem::path& target, std::filesystem::path& temp, std::string& error);

// Flushes `fd` to disk, closes it and renames `temp` over `target`, then syncs the folder. On any
// failure removes `temp` and sets `error`.
bool CommitTemp(int fd, const std::filesystem::path& temp, const std::filesystem::path& target, std::string& error);

// Writes through symbolic links and refuses non-regular targets (see ResolveWriteTarget).
// Creates the parent folder when missing. False (and `error` set) on any failure; the target is
// then untouched and the temporary file removed.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content, std::string& error);

} // namespace engine
