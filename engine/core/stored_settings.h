// The persistent key/value store of ints, floats and strings behind the game's stored settings.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store cannot be used: not open, its directory cannot be made, or the disk refused a write.
class StoredSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Semantics of the store: a key holds one value of one kind (int, float or
// string); reading it as another kind gives the default; setting it with another kind replaces it.
//
// Backing: SQLite in WAL mode, "<dataDir>/settings.db". Every Set and Delete is its own committed
// transaction, so a process killed at any moment leaves each key with its old or its new value and
// loses nothing that a Set already returned from. Save() additionally makes everything durable
// against power loss (a checkpoint with fsync). A file that is not a settings store (not a
// database, damaged, a foreign schema) is moved aside as "settings.db.broken-<n>" with a logged
// warning naming it, and the store starts empty, so the game falls back to its defaults.
//
// Lifecycle: Current() is the application's store; the app opens it once from --data-dir before
// the first scene loads and closes it at exit (its destructor closes it otherwise). Tests open
// their own instances in temporary directories. Any access before Open() throws StoredSettingsError.
// Main thread only.
class StoredSettings {
public:
    static constexpr const char* FILE_NAME = "settings.db";

    StoredSettings() = default;
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    static StoredSettings& Current();

    // Creates dataDir when missing. Closes a store already open in this instance first.
    void Open(const std::filesystem::path& dataDir);
    void Close();
    bool IsOpen() const { return db != nullptr; }
    const std::filesystem::path& FilePath() const { return filePath; }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Durable on return: the write-ahead log is checkpointed into the database file and synced.
    void Save();

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    void OpenFile();
    void CheckSchema();
    std::string QueryText(const char* sql) const;
    void Execute(const char* sql);
    // Throws the internal broken-file signal for content errors, StoredSettingsError otherwise.
    [[noreturn]] void Fail(int code, const std::string& message) const;
    void PrepareStatements();
    sqlite3_stmt* Prepare(const char* sql) const;
    // Steps the lookup for key; true when it holds a value of the given kind.
    bool FindValue(std::string_view key, Kind kind) const;
    void Write(std::string_view key, Kind kind, sqlite3_stmt* bound);
    void StepWrite(sqlite3_stmt* statement, const char* what);
    void RequireOpen() const;

    std::filesystem::path filePath;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace engine
