/*
 * Exercises a key-value store kept in a settings.db file, working on real files in a fresh
 * temporary folder. The tests write through one opened store, then reopen the folder and compare
 * what comes back, or they plant damaged or read-only files and check the values, the warnings and
 * the files left behind. Several tests fork: one child drops its privileges and reports over a
 * pipe, others write until they are killed. A child's memory is a copy, so results cross back only
 * through the pipe, the exit status, the files or a shared memory page.
 */
#include "engine/core/stored_settings.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets a fresh data directory and sees the warnings the store logs.
class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and dir may
        // be set only afterwards.
        std::string pattern = (fs::path(testing::TempDir()) / "stored_settings_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path DbFile() const { return dir / StoredSettings::FILE_NAME; }

    // A closed store with two keys, so the database file holds everything (no log beside it).
    std::string MakeValidFile() {
        StoredSettings settings;
        settings.Open(dir);
        settings.SetInt("SAVE_MONEY", 120);
        settings.SetString("LANGUAGE", "DE");
        settings.Close();
        EXPECT_FALSE(fs::exists(dir / "settings.db-wal"));
        return ReadFile(DbFile());
    }

    fs::path dir;
    LogCapture log;
};

TEST_F(StoredSettingsTest, ValuesSurviveReopening) {
    const std::vector<int> ints = {0, -1, 1, INT_MIN, INT_MAX};
    // Negative zero, the smallest denormal and the infinities are values that a detour through
    // decimal text or a plain == could lose or hide.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       1.5f,
                                       -3.25e-7f,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length 10 (3 + 1 + 6) keeps the zero byte and what follows it; built from the
    // bare literal, the string would stop at "nul".
    const std::vector<std::string> strings = {"",
                                              "plain",
                                              "Grüße 你好 مرحبا",
                                              std::string("nul\0inside", 10),
                                              R"({"musicEnabled":true,"masterVolume":0.5})",
                                              std::string(100000, 'x')};
    {
        StoredSettings settings;
        // Neither folder exists yet, so Open has to create the whole path.
        settings.Open(dir / "nested" / "data");
        for (std::size_t i = 0; i < ints.size(); ++i) settings.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) settings.SetFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i)
            settings.SetString("s" + std::to_string(i), strings[i]);
        settings.SetFloat("nan", std::nanf(""));
        // The empty string is an ordinary key and must keep its value like any other.
        settings.SetInt("", 77);
        settings.Save();
        EXPECT_EQ(settings.FilePath(), dir / "nested" / "data" / "settings.db");
    }
    StoredSettings settings;
    settings.Open(dir / "nested" / "data");
    // The default 5 is not among the stored values, so a lost key cannot pass as a correct read;
    // the float and string loops choose their defaults the same way.
    for (std::size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(settings.GetInt("i" + std::to_string(i), 5), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        float value = settings.GetFloat("f" + std::to_string(i), 5.0f);
        // Compares bits because 0.0f == -0.0f would accept a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(floats[i])) << floats[i];
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(settings.GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    }
    // NaN is unequal to itself, and only its being a NaN is required, not its exact bits.
    EXPECT_TRUE(std::isnan(settings.GetFloat("nan", 5.0f)));
    EXPECT_EQ(settings.GetInt("", 0), 77);
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(StoredSettingsTest, AKeyHoldsOneKindAndOtherKindsReadAsDefaults) {
    StoredSettings settings;
    settings.Open(dir);
    EXPECT_EQ(settings.GetInt("absent"), 0);
    EXPECT_EQ(settings.GetFloat("absent"), 0.0f);
    EXPECT_EQ(settings.GetString("absent"), "");
    EXPECT_EQ(settings.GetInt("absent", 3), 3);

    settings.SetInt("k", 12);
    // Kinds are not converted: the int 12 read as a float gives the default -1.0f, not 12.0f. Each
    // later Set replaces both the value and the kind, so the string "12" is not parsed back to an
    // int either.
    EXPECT_EQ(settings.GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(settings.GetString("k", "d"), "d");
    settings.SetString("k", "12");
    EXPECT_EQ(settings.GetInt("k", -1), -1);
    EXPECT_EQ(settings.GetString("k"), "12");
    settings.SetFloat("k", 2.5f);
    EXPECT_EQ(settings.GetString("k", "d"), "d");
    EXPECT_EQ(settings.GetInt("k", -1), -1);
    EXPECT_EQ(settings.GetFloat("k"), 2.5f);
    EXPECT_TRUE(settings.HasKey("k"));
}

TEST_F(StoredSettingsTest, DeletionsPersist) {
    {
        // Neither Save nor Close is called here, so leaving the scope must be enough for the
        // changes to reach the file.
        StoredSettings settings;
        settings.Open(dir);
        settings.SetInt("a", 1);
        settings.SetInt("b", 2);
        settings.SetInt("c", 3);
        settings.DeleteKey("a");
        // Deleting a key that was never set must pass without an exception.
        settings.DeleteKey("never-set");
        EXPECT_FALSE(settings.HasKey("a"));
    }
    StoredSettings settings;
    settings.Open(dir);
    EXPECT_FALSE(settings.HasKey("a"));
    EXPECT_TRUE(settings.HasKey("b"));
    settings.DeleteAll();
    settings.Close();
    // The same object can be opened again after Close and must find the store still empty.
    settings.Open(dir);
    EXPECT_FALSE(settings.HasKey("b"));
    EXPECT_FALSE(settings.HasKey("c"));
}

TEST_F(StoredSettingsTest, UseBeforeOpenThrows) {
    StoredSettings settings;
    EXPECT_THROW((void)settings.GetInt("k"), StoredSettingsError);
    EXPECT_THROW(settings.SetString("k", "v"), StoredSettingsError);
    EXPECT_THROW(settings.Save(), StoredSettingsError);
    settings.Open(dir);
    settings.Close();
    // A closed store refuses access just like one that was never opened.
    EXPECT_THROW((void)settings.HasKey("k"), StoredSettingsError);

    // A regular file stands where a folder is needed, so the path below it cannot be created and
    // Open must throw instead of falling back to a session without saving.
    WriteFile(dir / "file", "x");
    EXPECT_THROW(settings.Open(dir / "file" / "sub"), StoredSettingsError);
}

TEST_F(StoredSettingsTest, CurrentIsTheOneApplicationStore) {
    StoredSettings& current = StoredSettings::Current();
    EXPECT_EQ(&current, &StoredSettings::Current());
    current.Open(dir);
    current.SetInt("SAVE_MONEY", 5);
    // This object outlives the test, so it is closed before TearDown deletes its folder.
    current.Close();
    StoredSettings settings;
    settings.Open(dir);
    EXPECT_EQ(settings.GetInt("SAVE_MONEY"), 5);
}

TEST_F(StoredSettingsTest, BrokenFilesAreMovedAsideAndTheStoreStartsEmpty) {
    // Byte offsets of the database header fields (sqlite.org/fileformat.html).
    auto patchHeader = [](std::string bytes, std::size_t offset, std::uint32_t value) {
        // Writes the value with its highest byte first, as the header stores it: 7 at offset 60
        // becomes the bytes 0, 0, 0, 7. The string is taken by value, so the valid original stays
        // unchanged for the other cases.
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>(value >> (24 - 8 * i));
        return bytes;
    };
    const std::string valid = MakeValidFile();
    // The damaged page case overwrites bytes 4096 to 4295, so the file has to reach beyond its
    // first 4096 bytes.
    ASSERT_GT(valid.size(), 4096u);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // The first 4096 bytes stay intact, so the header still looks right and the damage has to be
    // found further in.
    std::string damagedPage = valid;
    for (std::size_t i = 4096; i < 4096 + 200; ++i) damagedPage[i] = static_cast<char>(0xA5);
    std::string newerWriter = valid;
    // Only the write version at byte 18 changes. SQLite can still read such a file but will not
    // write it, and the store must treat that as broken, unlike a file that merely lacks write
    // permission.
    newerWriter[18] = 3;
    std::string damagedCheck = valid;
    std::size_t check = damagedCheck.find("kind IN (0, 1, 2)");
    ASSERT_NE(check, std::string::npos);
    // Offset 15 in the match is the digit 2, so the text becomes "kind IN (0, 1, 3)". The length
    // stays the same, which leaves the rest of the file where it was.
    damagedCheck[check + 15] = '3';
    std::string renamedTable = valid;
    // Turns each "settings" into "settingz", the same length, so the stored schema still agrees
    // with itself and only the table name is wrong. Adding 8 moves the search past the name just
    // changed.
    for (std::size_t at = 0; (at = renamedTable.find("settings", at)) != std::string::npos; at += 8)
        renamedTable[at + 7] = 'z';
    // The last member is a piece of text the warning must contain, so a file rejected for some
    // other reason fails its case. The truncated file keeps just the 100 bytes of the database
    // header.
    const Case cases[] = {
        {"unknown write version", newerWriter, "read-only"},
        {"table renamed", renamedTable, "wrong table layout"},
        {"unknown schema format", patchHeader(valid, 44, 5), "unsupported file format"},
        {"damaged constraint", damagedCheck, "wrong table layout"},
        {"text file", "this is not a database\n", "not a database"},
        {"foreign database", patchHeader(valid, 68, 0x12345678), "application id"},
        {"newer schema", patchHeader(valid, 60, 7), "schema version 7"},
        {"damaged page", damagedPage, "damaged"},
        {"truncated", valid.substr(0, 100), "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder makes broken-1 the first free name again in each case.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(DbFile(), c.bytes);
        // Drops the lines of the previous case, so the count of one below belongs to this file
        // alone.
        log.lines.clear();

        StoredSettings settings;
        settings.Open(dir);
        EXPECT_FALSE(settings.HasKey("SAVE_MONEY"));
        EXPECT_EQ(settings.GetInt("SAVE_MONEY", 0), 0);
        std::vector<std::string> warnings = log.Warnings();
        // Fatal, because the next checks read warnings[0].
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(DbFile().string()), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        // The file set aside must keep its bytes exactly, so that its content can still be
        // recovered.
        EXPECT_EQ(ReadFile(dir / "settings.db.broken-1"), c.bytes);

        settings.SetInt("SAVE_MONEY", 9);
        settings.Close();
        // The replacement must be a sound store: it keeps the new value, and opening it again adds
        // no second warning.
        settings.Open(dir);
        EXPECT_EQ(settings.GetInt("SAVE_MONEY"), 9);
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(StoredSettingsTest, EachBrokenFileKeepsItsOwnAsideNameWithItsLog) {
    WriteFile(DbFile(), "first broken");
    // SQLite looks for a log under this name beside the database, so it has to move along with its
    // file; left behind, it would lie next to the new store.
    WriteFile(dir / "settings.db-wal", "its log");
    StoredSettings settings;
    settings.Open(dir);
    settings.Close();
    // Overwrites the fresh store made by the first Open. The name broken-1 is taken by now, so
    // this file must go to broken-2 without replacing the earlier one.
    WriteFile(DbFile(), "second broken");
    settings.Open(dir);
    EXPECT_EQ(ReadFile(dir / "settings.db.broken-1"), "first broken");
    EXPECT_EQ(ReadFile(dir / "settings.db.broken-1-wal"), "its log");
    EXPECT_EQ(ReadFile(dir / "settings.db.broken-2"), "second broken");
    EXPECT_EQ(log.Warnings().size(), 2u);
}

TEST_F(StoredSettingsTest, AnEmptyFileIsAFreshStoreNotABrokenOne) {
    // SQLite takes a file of zero bytes for a new database, so nothing is moved aside and no
    // warning is due.
    WriteFile(DbFile(), "");
    StoredSettings settings;
    settings.Open(dir);
    settings.SetInt("k", 1);
    EXPECT_EQ(settings.GetInt("k"), 1);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_FALSE(fs::exists(dir / "settings.db.broken-1"));
}

// Permissions do not bind root, so the store is opened by an unprivileged child; its complaint,
// if any, comes back as the child's output.
std::string InUnprivilegedChild(const std::function<std::string()>& body) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        // The group is dropped first, since a process that has given up root may no longer change
        // it. A run that is not root needs no change.
        bool dropped = getuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0);
        std::string complaint = dropped ? body() : "cannot drop root";
        if (write(out[1], complaint.data(), complaint.size()) < 0) _exit(2);
        // _exit skips exit handlers and static destructors, which belong to the parent's test run.
        _exit(0);
    }
    // While the parent holds its own copy of the write end, read never reports the end of the
    // output and the loop below would hang.
    close(out[1]);
    std::string complaint;
    char buffer[256];
    // Drains the pipe before waiting, so a child with a long complaint cannot block on a full pipe
    // while the parent waits for it.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        complaint.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A crash may leave no output, and an empty complaint would count as success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) complaint += " (the child crashed)";
    return complaint;
}

TEST_F(StoredSettingsTest, AStoreThatCannotBeWrittenOpensReadOnlyAndSaysSoOnce) {
    const std::string valid = MakeValidFile();
    struct Case {
        const char* name;
        bool withFile;
        fs::perms filePerms;
        fs::perms dirPerms;
        int money;
    };
    // Each case blocks writing in one place: the folder or the file. Without a store filePerms
    // goes unused, and the int reads as its default 0.
    const Case cases[] = {
        {"read-only folder", true, fs::perms(0644), fs::perms(0555), 120},
        {"read-only file", true, fs::perms(0444), fs::perms(0777), 120},
        {"read-only folder without a store", false, fs::perms(0644), fs::perms(0555), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left the folder at 0555, in which an ordinary user cannot
        // delete or create files.
        fs::permissions(dir, fs::perms(0700));
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.withFile) {
            WriteFile(DbFile(), valid);
            fs::permissions(DbFile(), c.filePerms);
        }
        fs::permissions(dir, c.dirPerms);
        // Warnings logged in the child stay in its copy of memory, so it judges them itself and
        // returns the first mismatch as text.
        std::string complaint = InUnprivilegedChild([&]() -> std::string {
            LogCapture childLog;
            StoredSettings settings;
            settings.Open(dir);
            if (settings.GetInt("SAVE_MONEY") != c.money)
                return "money read as " + std::to_string(settings.GetInt("SAVE_MONEY"));
            // Two writes and a Save follow, yet one warning in total is allowed.
            settings.SetInt("SAVE_MONEY", 7);
            settings.SetString("LANGUAGE", "FR");
            if (settings.GetInt("SAVE_MONEY") != 7) return "a write is not kept for the session";
            if (settings.Save()) return "Save() reported success";
            std::vector<std::string> warnings = childLog.Warnings();
            if (warnings.size() != 1) return std::to_string(warnings.size()) + " warnings";
            if (warnings[0].find("will not be saved") == std::string::npos) return warnings[0];
            return "";
        });
        EXPECT_EQ(complaint, "");
        fs::permissions(dir, fs::perms(0700));
        EXPECT_FALSE(fs::exists(dir / "settings.db.broken-1")) << "a sound store is not broken";
        if (c.withFile) {
            // The file must stay the same byte for byte, with 120 still in it, although the child
            // set 7.
            EXPECT_EQ(ReadFile(DbFile()), valid);
        }
    }
}

TEST_F(StoredSettingsTest, AWriteTheDiskRefusesIsKeptAndRetriedAtTheNextSave) {
    StoredSettings settings;
    settings.Open(dir);
    settings.SetInt("SAVE_MONEY", 10);
    // Puts a good state on disk first, so the later failure hits an existing store.
    ASSERT_TRUE(settings.Save());

    // A file size limit of 0 makes every write fail, as a full disk would.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error that the
    // store can handle.
    auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit none = before;
    // Only the soft limit is lowered, which lets a process without privileges raise it again.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    settings.SetInt("SAVE_MONEY", 25);
    settings.SetString("audio_settings", std::string(100000, 'x'));
    bool savedWhileFull = settings.Save();
    // Restored before any check, so a fatal one cannot leave the limit in force for later tests.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(savedWhileFull);
    EXPECT_TRUE(settings.HasUnsavedChanges());
    EXPECT_EQ(settings.GetInt("SAVE_MONEY"), 25) << "the session sees its own writes";
    ASSERT_EQ(log.Warnings().size(), 1u) << "one warning for the whole failing stretch";
    EXPECT_NE(log.Warnings()[0].find("not being saved"), std::string::npos) << log.Warnings()[0];

    // No value is set again: this Save must write what the failed one kept, and the reopening
    // below shows that it reached the file.
    EXPECT_TRUE(settings.Save());
    EXPECT_FALSE(settings.HasUnsavedChanges());
    settings.Close();
    settings.Open(dir);
    EXPECT_EQ(settings.GetInt("SAVE_MONEY"), 25);
    EXPECT_EQ(settings.GetString("audio_settings").size(), 100000u);
    EXPECT_FALSE(fs::exists(dir / "settings.db.broken-1"));
}

// A writer process killed at random moments: every reopen must find a sound store in which each
// key holds a complete value, every write the writer saw committed is present, and only the one
// write in flight may be either old or new.
class StoredSettingsKillTest : public StoredSettingsTest {
protected:
    static constexpr int SLOTS = 16;  // even slots strings, odd slots ints

    static std::string Key(int slot) {
        std::string key(1, slot % 2 == 0 ? 's' : 'i');
        return key.append(std::to_string(slot));
    }
    // Writes are numbered from 0 and go around the slots: sequence 37 is round 2 (37 / 16) of slot
    // 5 (37 % 16).
    static long Round(long sequence) { return sequence / SLOTS; }
    static int Slot(long sequence) { return static_cast<int>(sequence % SLOTS); }

    // Long enough to span pages, so a torn write would show as a broken value.
    static std::string Text(long round, int slot) {
        // Round and slot determine the whole text: round 27 in slot 2 gives "27:2:" and 3200 times
        // 'b'.
        std::string head = std::to_string(round) + ":" + std::to_string(slot) + ":";
        return head +
               std::string(3000 + static_cast<std::size_t>(slot) * 100, static_cast<char>('a' + round % 26));
    }

    // Parses a string slot; -1 when the value is not one the writer could have written.
    static long RoundOfText(const std::string& text, int slot) {
        std::size_t colon = text.find(':');
        if (colon == std::string::npos) return -1;
        // strtol stops at the colon. Rebuilding the full text from that round then catches a
        // single wrong or missing byte.
        long round = std::strtol(text.c_str(), nullptr, 10);
        return text == Text(round, slot) ? round : -1;
    }

    // Runs in the forked child and must not return, or the child would carry on with the parent's
    // test.
    [[noreturn]] void RunWriter(std::atomic<long>* committed) {
        try {
            Log::SetConsoleEnabled(false);
            StoredSettings settings;
            settings.Open(dir);
            // Goes on after the last reported write, from 0 at the start since the counter begins
            // at -1. If the write in flight did reach the file, it is repeated with the same
            // value, which does no harm.
            for (long sequence = committed->load() + 1;; ++sequence) {
                int slot = Slot(sequence);
                if (slot % 2 == 0) {
                    settings.SetString(Key(slot), Text(Round(sequence), slot));
                } else {
                    settings.SetInt(Key(slot), static_cast<int>(Round(sequence)));
                }
                // Reported only after the setter has returned. A kill between the two leaves a
                // write on disk that was never reported, which is why Verify also accepts the next
                // sequence.
                committed->store(sequence);
                // 97 is one more than a multiple of 16, so each Save falls on the next slot:
                // sequence 97 on slot 1, 194 on slot 2.
                if (sequence % 97 == 0) settings.Save();
            }
        } catch (...) {
            _exit(3);
        }
    }

    // The round a slot must hold when the writer last reported `committed`; -1 for never written.
    static long ExpectedRound(int slot, long committed) {
        // Steps back from the last write to this slot's latest one. With 37 committed, slot 5
        // gives sequence 37 and round 2, while slot 6 gives 37 - 15 = 22 and round 1.
        if (committed < slot) return -1;
        return Round(committed - ((committed - slot) % SLOTS));
    }

    void Verify(long committed) {
        // Local to this call, so the parent holds no store object when it forks the next writer.
        StoredSettings settings;
        settings.Open(dir);
        // A warning here would mean that the kill left a file the store had to complain about.
        ASSERT_TRUE(log.Warnings().empty()) << log.Warnings().front();
        long inFlight = committed + 1;
        for (int slot = 0; slot < SLOTS; ++slot) {
            long round = -1;
            if (slot % 2 == 0) {
                std::string text = settings.GetString(Key(slot), "");
                // Tells a key that was never written, which is fine early on, from a value that is
                // present but torn.
                if (settings.HasKey(Key(slot))) {
                    round = RoundOfText(text, slot);
                    ASSERT_GE(round, 0) << "torn value in " << Key(slot) << ": " << text.substr(0, 40);
                }
            } else {
                round = settings.GetInt(Key(slot), -1);
            }
            long expected = ExpectedRound(slot, committed);
            // With 37 committed, sequence 38 was in flight, so slot 6 may hold round 1 or already
            // round 2; every other slot must match exactly.
            bool newValue = Slot(inFlight) == slot && round == Round(inFlight);
            EXPECT_TRUE(round == expected || newValue)
                << Key(slot) << " holds round " << round << ", expected " << expected << " (committed "
                << committed << ")";
        }
    }
};

TEST_F(StoredSettingsKillTest, SurvivesSigkillDuringWrites) {
    // The shared mapping is one page seen by the parent and each forked writer, so the count
    // outlives a killed child.
    auto* committed = static_cast<std::atomic<long>*>(
        mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(committed, MAP_FAILED);
    new (committed) std::atomic<long>(-1);
    std::random_device device;
    unsigned seed = device();
    // Shown on failure, so the same series of delays can be drawn again.
    SCOPED_TRACE("delay seed " + std::to_string(seed));
    std::mt19937 delays(seed);

    for (int kill = 0; kill < 8; ++kill) {
        long before = committed->load();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(committed);
        // Let it get going, then strike at a random moment inside the writes.
        while (committed->load() < before + 20) {
            int status = 0;
            // With WNOHANG the result is 0 while the writer still runs. Without this check a
            // writer that died early would leave the loop waiting forever.
            ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "writer died early, status " << status;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(delays)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped nothing writes any more, so the counter and the files hold
        // still for Verify.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed, status " << status;
        SCOPED_TRACE("kill " + std::to_string(kill) + " after sequence " + std::to_string(committed->load()));
        Verify(committed->load());
        // A fatal check inside Verify returns only from Verify, so the loop has to be stopped
        // here.
        if (HasFatalFailure()) break;
    }
    EXPECT_GT(committed->load(), 8 * 20);
    munmap(committed, sizeof(std::atomic<long>));
}

}  // namespace
}  // namespace engine
