#include "engine/core/stored_settings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* LOG_TAG = "[StoredSettings]";
// Marks the file as ours ("DZST"), so a foreign database in its place is recognised.
constexpr int APPLICATION_ID = 0x445A5354;
constexpr int SCHEMA_VERSION = 1;
constexpr int BUSY_TIMEOUT_MS = 2000;

// No declared type on value: SQLite keeps each value in the storage class it was bound with.
// SQLite keeps this text as written, so a stored table can be compared with it.
constexpr const char* TABLE_SQL =
    "CREATE TABLE settings ("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    "  value"
    ") WITHOUT ROWID";

std::string CreateSchemaSql() {
    std::string sql = "BEGIN IMMEDIATE;";
    sql += TABLE_SQL;
    sql += ";";
    sql += "PRAGMA application_id = " + std::to_string(APPLICATION_ID) + ";";
    sql += "PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + ";";
    return sql + "COMMIT;";
}

// The file's content is at fault: move it aside and start empty.
struct BrokenStore {
    std::string reason;
};

// While a file is opened, SQLITE_ERROR too means its content: an unknown schema format, a schema
// that does not parse. The environment's faults have codes of their own (busy, I/O, full).
bool IsContentError(int rc) {
    int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_RANGE;
}

// Resets a statement when a read leaves scope, so the next use starts clean.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        if (statement == nullptr) return;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// An empty view may have a null data pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* statement, std::string_view key) {
    BindText(statement, 1, key);
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return path.string() + std::string(suffix);
}

std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = WithSuffix(file, ".broken-" + std::to_string(n));
        std::error_code ec;
        bool taken =
            std::filesystem::exists(aside, ec) || std::filesystem::exists(WithSuffix(aside, "-wal"), ec);
        if (!taken) return aside;
    }
}

void RenameOrThrow(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (!ec) return;
    throw StoredSettingsError("Stored settings: cannot move broken file '" + from.string() + "' to '" +
                              to.string() + "': " + ec.message());
}

// SQLite deletes a -wal file it cannot use when it closes, so a copy is kept (a second hard link,
// or a plain copy where links are not supported) until the file is known to be sound.
std::filesystem::path KeepLog(const std::filesystem::path& file) {
    std::filesystem::path log = WithSuffix(file, "-wal");
    std::filesystem::path kept = WithSuffix(file, "-wal.kept");
    std::error_code ec;
    std::filesystem::remove(kept, ec);
    if (!std::filesystem::exists(log, ec)) return {};
    std::filesystem::create_hard_link(log, kept, ec);
    if (ec) std::filesystem::copy_file(log, kept, ec);
    return ec ? std::filesystem::path() : kept;
}

// A database file is only part of the store; its log and journal go with it, since a stale log
// next to a fresh file could be replayed into it.
std::filesystem::path MoveAside(const std::filesystem::path& file, const std::filesystem::path& keptLog) {
    std::filesystem::path aside = FreeAsideName(file);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) RenameOrThrow(file, aside);
    std::filesystem::path log = WithSuffix(file, "-wal");
    if (!keptLog.empty()) {
        RenameOrThrow(keptLog, WithSuffix(aside, "-wal"));
        std::filesystem::remove(log, ec);
    } else if (std::filesystem::exists(log, ec)) {
        RenameOrThrow(log, WithSuffix(aside, "-wal"));
    }
    std::filesystem::path journal = WithSuffix(file, "-journal");
    if (std::filesystem::exists(journal, ec)) RenameOrThrow(journal, WithSuffix(aside, "-journal"));
    std::filesystem::remove(WithSuffix(file, "-shm"), ec);
    if (ec) {
        throw StoredSettingsError("Stored settings: cannot remove '" + file.string() +
                                  "-shm': " + ec.message());
    }
    return aside;
}

// Multi-line SQLite diagnostics (quick_check) would split the log line.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Only permissions are asked here: a file the process may write that SQLite still calls
// read-only is at fault itself (an unknown write version in its header).
bool CanWrite(const std::filesystem::path& dir, const std::filesystem::path& file) {
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return false;
    return ::access(file.c_str(), F_OK) != 0 || ::access(file.c_str(), R_OK | W_OK) == 0;
}

// A file name inside an SQLite URI: '%', '?' and '#' would otherwise be read as URI syntax.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            out += '%';
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            out += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StoredSettings::~StoredSettings() {
    Close();
}

StoredSettings& StoredSettings::Current() {
    static StoredSettings current;
    return current;
}

void StoredSettings::Open(const std::filesystem::path& dataDir) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        throw StoredSettingsError("Stored settings: cannot create data directory '" + dataDir.string() +
                                  "': " + ec.message());
    }
    filePath = dataDir / FILE_NAME;
    open = true;
    if (!CanWrite(dataDir, filePath)) {
        OpenReadOnly();
        return;
    }
    OpenWritable();
}

void StoredSettings::OpenWritable() {
    std::error_code ec;
    std::filesystem::path keptLog = KeepLog(filePath);
    try {
        OpenFile();
        if (!keptLog.empty()) std::filesystem::remove(keptLog, ec);
        return;
    } catch (const BrokenStore& broken) {
        CloseDatabase();
        std::filesystem::path aside;
        try {
            aside = MoveAside(filePath, keptLog);
        } catch (const StoredSettingsError& e) {
            // Broken and stuck where it is: play from defaults in memory rather than not at all.
            readOnly = true;
            Log::Warning("Stored settings file '" + filePath.string() + "' is unreadable (" +
                             OneLine(broken.reason) + ") and cannot be moved aside (" + e.what() +
                             "); starting from defaults, progress will not be saved",
                         LOG_TAG);
            return;
        }
        Log::Warning("Stored settings file '" + filePath.string() + "' is unreadable (" +
                         OneLine(broken.reason) + "); moved it to '" + aside.string() +
                         "', starting from defaults",
                     LOG_TAG);
    } catch (const StoredSettingsError& e) {
        CloseDatabase();
        if (!keptLog.empty()) std::filesystem::remove(keptLog, ec);
        PlayWithoutSaving(e.what());
        return;
    }
    try {
        OpenFile();
    } catch (const BrokenStore& broken) {
        CloseDatabase();
        PlayWithoutSaving("cannot create '" + filePath.string() + "': " + broken.reason);
    } catch (const StoredSettingsError& e) {
        CloseDatabase();
        PlayWithoutSaving(e.what());
    }
}

void StoredSettings::PlayWithoutSaving(const std::string& reason) {
    readOnly = true;
    Log::Warning("Progress will not be saved: the stored settings cannot be opened (" + OneLine(reason) + ")",
                 LOG_TAG);
}

// Opened unchanged so the player's progress still shows; SQLite would need to write beside a
// WAL-mode file to open it normally, so it is read as an immutable file.
void StoredSettings::OpenReadOnly() {
    readOnly = true;
    std::error_code ec;
    if (std::filesystem::exists(filePath, ec)) {
        std::string uri = "file:" + UriPath(filePath) + "?immutable=1";
        int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        try {
            if (rc != SQLITE_OK) throw BrokenStore{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
            sqlite3_extended_result_codes(db, 1);
            CheckSchema();
            PrepareStatements();
        } catch (const BrokenStore& broken) {
            CloseDatabase();
            Log::Warning("Progress will not be saved: the data folder '" + filePath.parent_path().string() +
                             "' cannot be written, and its stored settings are unreadable (" +
                             OneLine(broken.reason) + "); starting from defaults",
                         LOG_TAG);
            return;
        } catch (const StoredSettingsError& e) {
            CloseDatabase();
            PlayWithoutSaving(e.what());
            return;
        }
    }
    Log::Warning("Progress will not be saved: the data folder '" + filePath.parent_path().string() +
                     "' cannot be written",
                 LOG_TAG);
}

// Throws BrokenStore when the file's content is at fault, StoredSettingsError when the
// environment is (busy, read-only, out of space), so a good file is never moved aside for that.
void StoredSettings::OpenFile() {
    std::error_code ec;
    bool existed = std::filesystem::exists(filePath, ec);
    int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (existed) throw BrokenStore{message};
        throw StoredSettingsError("Stored settings: cannot open '" + filePath.string() + "': " + message);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    // The first read of the header: a file that is not a database fails here.
    std::string mode = QueryText("PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        throw StoredSettingsError("Stored settings '" + filePath.string() + "': cannot use WAL mode (got '" +
                                  mode + "')");
    }
    // The process may write the file (see CanWrite), so this is the header's write version.
    if (sqlite3_db_readonly(db, "main") == 1) throw BrokenStore{"the file is read-only"};
    CheckSchema();
    std::string check = QueryText("PRAGMA quick_check");
    if (check != "ok") throw BrokenStore{"damaged: " + check};
    // NORMAL in WAL mode: a commit is atomic and survives a killed process; only power loss can
    // drop the last commits, which Save() guards against with a synced checkpoint.
    Execute("PRAGMA synchronous = NORMAL");
    PrepareStatements();
}

void StoredSettings::CheckSchema() {
    int applicationId = std::stoi(QueryText("PRAGMA application_id"));
    int version = std::stoi(QueryText("PRAGMA user_version"));
    int objects = std::stoi(QueryText("SELECT count(*) FROM sqlite_schema"));
    if (applicationId == 0 && version == 0 && objects == 0) {
        Execute(CreateSchemaSql().c_str());
        return;
    }
    if (applicationId != APPLICATION_ID) {
        throw BrokenStore{"not a settings store: application id " + std::to_string(applicationId)};
    }
    if (version != SCHEMA_VERSION) {
        throw BrokenStore{"schema version " + std::to_string(version) + ", expected " +
                          std::to_string(SCHEMA_VERSION)};
    }
    // A damaged constraint passes quick_check and fails only at the first write.
    if (QueryText("SELECT coalesce((SELECT sql FROM sqlite_schema WHERE name = 'settings'), '')") !=
        TABLE_SQL) {
        throw BrokenStore{"wrong table layout"};
    }
}

// The first column of the first row as text.
std::string StoredSettings::QueryText(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        // Every query asked here gives a row for a sound file.
        sqlite3_finalize(statement);
        throw BrokenStore{std::string(sql) + ": no row"};
    }
    if (rc != SQLITE_ROW) {
        std::string message = sqlite3_errmsg(db);
        sqlite3_finalize(statement);
        Fail(rc, std::string(sql) + ": " + message);
    }
    const unsigned char* text = sqlite3_column_text(statement, 0);
    std::string value = text ? reinterpret_cast<const char*>(text) : "";
    sqlite3_finalize(statement);
    return value;
}

void StoredSettings::Execute(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc == SQLITE_OK) return;
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail(rc, message);
}

void StoredSettings::Fail(int code, const std::string& message) const {
    int primary = code & 0xFF;
    if (IsContentError(code) || primary == SQLITE_CANTOPEN) throw BrokenStore{message};
    throw StoredSettingsError("Stored settings '" + filePath.string() + "': " + message);
}

sqlite3_stmt* StoredSettings::Prepare(const char* sql) const {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc == SQLITE_OK) return statement;
    std::string message = sqlite3_errmsg(db);
    bool wrongLayout = IsContentError(rc) || (rc & 0xFF) == SQLITE_ERROR;
    if (wrongLayout) throw BrokenStore{"wrong table layout: " + message};
    throw StoredSettingsError("Stored settings '" + filePath.string() + "': " + message);
}

void StoredSettings::PrepareStatements() {
    selectStatement = Prepare("SELECT kind, value FROM settings WHERE key = ?1");
    upsertStatement = Prepare(
        "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    deleteStatement = Prepare("DELETE FROM settings WHERE key = ?1");
    deleteAllStatement = Prepare("DELETE FROM settings");
}

void StoredSettings::Close() {
    CloseDatabase();
    open = false;
    readOnly = false;
    writeFailing = false;
    clearAllPending = false;
    pending.clear();
}

void StoredSettings::CloseDatabase() {
    for (sqlite3_stmt** statement :
         {&selectStatement, &upsertStatement, &deleteStatement, &deleteAllStatement}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db == nullptr) return;
    // The last connection to close checkpoints the log into the file and removes it.
    sqlite3_close(db);
    db = nullptr;
}

void StoredSettings::RequireOpen() const {
    if (open) return;
    throw StoredSettingsError("Stored settings used before Open()");
}

const StoredSettings::PendingValue* StoredSettings::FindPending(std::string_view key) const {
    auto it = pending.find(key);
    return it == pending.end() ? nullptr : &it->second;
}

bool StoredSettings::ReadsDisk(std::string_view key) const {
    return db != nullptr && !clearAllPending && FindPending(key) == nullptr;
}

bool StoredSettings::FindValue(std::string_view key, Kind kind) const {
    BindKey(selectStatement, key);
    int rc = sqlite3_step(selectStatement);
    if (rc == SQLITE_ROW) return sqlite3_column_int(selectStatement, 0) == static_cast<int>(kind);
    if (rc == SQLITE_DONE) return false;
    throw StoredSettingsError("Stored settings: cannot read '" + std::string(key) +
                              "': " + sqlite3_errmsg(db));
}

int StoredSettings::GetInt(std::string_view key, int defaultValue) const {
    RequireOpen();
    if (const PendingValue* p = FindPending(key)) {
        return !p->erased && p->kind == Kind::Int ? static_cast<int>(p->intValue) : defaultValue;
    }
    if (!ReadsDisk(key)) return defaultValue;
    StatementReset reset{selectStatement};
    if (!FindValue(key, Kind::Int)) return defaultValue;
    return static_cast<int>(sqlite3_column_int64(selectStatement, 1));
}

float StoredSettings::GetFloat(std::string_view key, float defaultValue) const {
    RequireOpen();
    if (const PendingValue* p = FindPending(key)) {
        return !p->erased && p->kind == Kind::Float ? static_cast<float>(p->floatValue) : defaultValue;
    }
    if (!ReadsDisk(key)) return defaultValue;
    StatementReset reset{selectStatement};
    if (!FindValue(key, Kind::Float)) return defaultValue;
    // SQLite stores a NaN as NULL.
    bool isNan = sqlite3_column_type(selectStatement, 1) == SQLITE_NULL;
    if (isNan) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(sqlite3_column_double(selectStatement, 1));
}

std::string StoredSettings::GetString(std::string_view key, std::string_view defaultValue) const {
    RequireOpen();
    if (const PendingValue* p = FindPending(key)) {
        return !p->erased && p->kind == Kind::String ? p->text : std::string(defaultValue);
    }
    if (!ReadsDisk(key)) return std::string(defaultValue);
    StatementReset reset{selectStatement};
    if (!FindValue(key, Kind::String)) return std::string(defaultValue);
    const auto* text = static_cast<const char*>(sqlite3_column_blob(selectStatement, 1));
    int size = sqlite3_column_bytes(selectStatement, 1);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool StoredSettings::HasKey(std::string_view key) const {
    RequireOpen();
    if (const PendingValue* p = FindPending(key)) return !p->erased;
    if (!ReadsDisk(key)) return false;
    StatementReset reset{selectStatement};
    BindKey(selectStatement, key);
    int rc = sqlite3_step(selectStatement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StoredSettingsError("Stored settings: cannot read '" + std::string(key) +
                              "': " + sqlite3_errmsg(db));
}

void StoredSettings::SetInt(std::string_view key, int value) {
    PendingValue v;
    v.kind = Kind::Int;
    v.intValue = value;
    Store(key, std::move(v));
}

void StoredSettings::SetFloat(std::string_view key, float value) {
    PendingValue v;
    v.kind = Kind::Float;
    v.floatValue = static_cast<double>(value);
    Store(key, std::move(v));
}

void StoredSettings::SetString(std::string_view key, std::string_view value) {
    PendingValue v;
    v.kind = Kind::String;
    v.text = std::string(value);
    Store(key, std::move(v));
}

void StoredSettings::DeleteKey(std::string_view key) {
    PendingValue v;
    v.erased = true;
    Store(key, std::move(v));
}

void StoredSettings::DeleteAll() {
    RequireOpen();
    pending.clear();
    clearAllPending = true;
    Flush();
}

// Every write goes through the pending list, so a refused one is simply still there next time.
void StoredSettings::Store(std::string_view key, PendingValue value) {
    RequireOpen();
    // With nothing waiting before it the value goes straight to the file, so a write while a level
    // runs (money earned) allocates nothing; one the disk refuses waits for the next save.
    if (!HasUnsavedChanges() && !readOnly && db != nullptr) {
        if (WritePending(key, value)) {
            WritesWorkAgain();
        } else {
            pending.insert_or_assign(std::string(key), std::move(value));
        }
        return;
    }
    pending.insert_or_assign(std::string(key), std::move(value));
    Flush();
}

bool StoredSettings::Flush() {
    if (readOnly || db == nullptr) return !HasUnsavedChanges();
    if (clearAllPending) {
        if (!StepWrite(deleteAllStatement)) return false;
        clearAllPending = false;
    }
    for (auto it = pending.begin(); it != pending.end();) {
        if (!WritePending(it->first, it->second)) return false;
        it = pending.erase(it);
    }
    WritesWorkAgain();
    return true;
}

void StoredSettings::WritesWorkAgain() {
    if (writeFailing) Log::Info("Stored settings are being saved again", LOG_TAG);
    writeFailing = false;
}

bool StoredSettings::WritePending(std::string_view key, const PendingValue& value) {
    if (value.erased) {
        BindKey(deleteStatement, key);
        return StepWrite(deleteStatement);
    }
    switch (value.kind) {
        case Kind::Int:
            sqlite3_bind_int64(upsertStatement, 3, value.intValue);
            break;
        case Kind::Float:
            sqlite3_bind_double(upsertStatement, 3, value.floatValue);
            break;
        case Kind::String:
            // Bound as text with its length, so embedded NUL bytes survive.
            BindText(upsertStatement, 3, value.text);
            break;
    }
    BindKey(upsertStatement, key);
    sqlite3_bind_int(upsertStatement, 2, static_cast<int>(value.kind));
    return StepWrite(upsertStatement);
}

// Outside an explicit transaction each statement commits on its own when it finishes.
bool StoredSettings::StepWrite(sqlite3_stmt* statement) {
    StatementReset reset{statement};
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    ReportWriteFailure(sqlite3_errmsg(db));
    return false;
}

void StoredSettings::ReportWriteFailure(const std::string& reason) {
    if (writeFailing) return;
    writeFailing = true;
    Log::Warning("Progress is not being saved: cannot write '" + filePath.string() + "' (" + OneLine(reason) +
                     "); trying again at the next save",
                 LOG_TAG);
}

bool StoredSettings::Save() {
    RequireOpen();
    if (!Flush()) return false;
    if (db == nullptr || readOnly) return true;
    int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        ReportWriteFailure(sqlite3_errmsg(db));
        return false;
    }
    // The checkpoint syncs the files; the directory entry of a newly made file needs its own sync.
    SyncDirectory(filePath.parent_path());
    return true;
}

}  // namespace engine
