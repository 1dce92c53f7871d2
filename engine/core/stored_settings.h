// The persistent key/value store of ints, floats and strings behind the game's stored settings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store cannot be used: not open, its directory cannot be made, or a read failed.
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
// A write the disk refuses (full, I/O error, a folder made read-only) never throws: the value is
// kept in memory, reads see it, a warning says once that progress is not being saved, and every
// later write or Save() tries again. A store whose file or folder cannot be written at all opens
// read-only (or empty, in memory) with one plain warning, so the game still plays.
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
    bool IsOpen() const { return open; }
    // True while some write has not reached the disk yet (refused, or the store is read-only).
    bool HasUnsavedChanges() const { return clearAllPending || !pending.empty(); }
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
    // Retries refused writes, then checkpoints the write-ahead log into the database file and
    // syncs it. False (with a logged warning) when something is still not on the disk.
    bool Save();

private:
    enum class Kind { Int = 0, Float = 1, String = 2 };

    // A write not yet on the disk; `erased` for a deleted key.
    struct PendingValue {
        Kind kind = Kind::Int;
        bool erased = false;
        std::int64_t intValue = 0;
        double floatValue = 0.0;
        std::string text;
    };

    void OpenWritable();
    void OpenReadOnly();
    void PlayWithoutSaving(const std::string& reason);
    void OpenFile();
    void CloseDatabase();
    void CheckSchema();
    std::string QueryText(const char* sql) const;
    void Execute(const char* sql);
    // Throws the internal broken-file signal for content errors, StoredSettingsError otherwise.
    [[noreturn]] void Fail(int code, const std::string& message) const;
    void PrepareStatements();
    sqlite3_stmt* Prepare(const char* sql) const;
    // Steps the lookup for key; true when it holds a value of the given kind.
    bool FindValue(std::string_view key, Kind kind) const;
    // Pending value of key, or null when the disk's value (if any) is current.
    const PendingValue* FindPending(std::string_view key) const;
    // Whether the database must be asked about key at all.
    bool ReadsDisk(std::string_view key) const;
    void Store(std::string_view key, PendingValue value);
    // Writes what is pending; false when the disk refused (reported once per failure streak).
    bool Flush();
    bool WritePending(std::string_view key, const PendingValue& value);
    void WritesWorkAgain();
    bool StepWrite(sqlite3_stmt* statement);
    void ReportWriteFailure(const std::string& reason);
    void RequireOpen() const;

    std::filesystem::path filePath;
    bool open = false;
    bool readOnly = false;
    bool writeFailing = false;
    bool clearAllPending = false;
    std::map<std::string, PendingValue, std::less<>> pending;
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStatement = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
};

}  // namespace engine
