// The settings store: integers and strings by key, on SQLite in the user data folder.
//
// Every write is committed before the call returns, so a crash of the process never loses an
// acknowledged value or leaves half of one; a power cut may lose the writes since the last Sync
// (never leaving half of one). A damaged store file is moved aside (time-stamped) and replaced
// with a fresh one, with a log line, so the game still starts. Reading a missing key, or a key holding the other kind,
// gives the caller's default. Keys and values are bound as parameters, never spliced into SQL.
// Main thread only. Opens lazily on first use at Paths::DataDir()/settings.db.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class Settings {
public:
    // Opens (creating when needed) the store at `file`, closing any open one. Throws on failure.
    static void Open(const std::filesystem::path& file);
    // Closes after a Sync.
    static void Close();
    // Makes every acknowledged write durable against a power cut too (a few milliseconds: for
    // moments that matter, not for every write).
    static void Sync();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

} // namespace engine
