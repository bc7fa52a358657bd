// Where the player's data lives: the user data folder (the settings store's database) and the
// persistent data folder inside it (downloaded level blocks and other files the game keeps).
#pragma once

#include <filesystem>

namespace engine {

class Paths {
public:
    // Sets the user data folder and creates it and the persistent folder. Throws when it cannot be
    // created (an unrecoverable start-up failure).
    static void SetDataDir(const std::filesystem::path& dir);
    static const std::filesystem::path& DataDir();
    static std::filesystem::path PersistentDataPath();
    // $XDG_DATA_HOME/popgrove, else ~/.local/share/popgrove.
    static std::filesystem::path DefaultDataDir();
    // WriteFileAtomically (engine/storage/AtomicFile.h) with the failure logged.
    static bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);
};

} // namespace engine
