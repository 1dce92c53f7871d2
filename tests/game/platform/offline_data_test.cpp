/*
 * Checks the typed getters and setters that sit on top of the engine's stored settings. Values are
 * written through one type and read back through another, which shows how kinds relate: a bool
 * shares its entry with an int, while a float or a string is not converted. The defaults passed to
 * the getters differ from the stored values where it matters, so a fallback can be told from a
 * real read. The last test goes through every setter with an empty key and expects a logged error
 * and no entry.
 */
#include "game/platform/offline_data.h"

#include "engine/core/stored_settings.h"
#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::OfflineData;

class OfflineDataTest : public GameTest {};

TEST_F(OfflineDataTest, BoolIsTheIntOneOrZero) {
    OfflineData::SetBool("sound", true);
    // The default of -1 is neither 0 nor 1, so a missing entry could not pass for a stored bool.
    EXPECT_EQ(OfflineData::GetInt("sound", -1), 1);
    OfflineData::SetBool("sound", false);
    EXPECT_EQ(OfflineData::GetInt("sound", -1), 0);

    OfflineData::SetInt("sound", 2);
    EXPECT_FALSE(OfflineData::GetBool("sound", true)) << "true exactly when the int is 1";
    OfflineData::SetInt("sound", 1);
    EXPECT_TRUE(OfflineData::GetBool("sound", false));
    // The key exists but holds another kind, and GetBool answers false even though its default is
    // true. GetInt differs here: below it returns its default for an entry of another kind.
    OfflineData::SetString("sound", "1");
    EXPECT_FALSE(OfflineData::GetBool("sound", true)) << "a string is not the int 1";

    EXPECT_TRUE(OfflineData::GetBool("absent", true));
    EXPECT_FALSE(OfflineData::GetBool("absent", false));
}

TEST_F(OfflineDataTest, GettersGiveTheDefaultForAbsentKeysAndOtherKinds) {
    OfflineData::SetFloat("volume", 0.25f);
    OfflineData::SetString("name", "Ada");
    EXPECT_FLOAT_EQ(OfflineData::GetFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(OfflineData::GetString("name", "x"), "Ada");
    EXPECT_EQ(OfflineData::GetInt("volume", 9), 9);
    EXPECT_EQ(OfflineData::GetString("missing", "fallback"), "fallback");
    EXPECT_TRUE(OfflineData::ContainsKey("volume"));
    OfflineData::ClearKey("volume");
    EXPECT_FALSE(OfflineData::ContainsKey("volume"));
}

TEST_F(OfflineDataTest, EmptyKeysAreNeverReadOrWritten) {
    struct Case {
        const char* setter;
        void (*set)();
    };
    const Case cases[] = {
        {"SetFloat", [] { OfflineData::SetFloat("", 1.0f); }},
        {"SetInt", [] { OfflineData::SetInt("", 1); }},
        {"SetString", [] { OfflineData::SetString("", "v"); }},
        {"SetBool", [] { OfflineData::SetBool("", true); }},
    };
    for (const Case& c : cases) {
        // Cleared for each setter, so the count of one below belongs to this call alone.
        log.lines.clear();
        c.set();
        std::string expected = std::string("QuilloOfflineData - ") + c.setter + ": Key can't null";
        ASSERT_EQ(log.lines.size(), 1u) << c.setter;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.lines[0].message, expected);
        EXPECT_EQ(log.lines[0].tag, "[Quillo]");
    }
    // The store is asked directly too, as the wrapper could answer false without looking.
    EXPECT_FALSE(engine::StoredSettings::Current().HasKey(""));
    EXPECT_FALSE(OfflineData::ContainsKey(""));
    EXPECT_EQ(OfflineData::GetInt("", 5), 5);
    EXPECT_FLOAT_EQ(OfflineData::GetFloat("", 0.5f), 0.5f);
    EXPECT_EQ(OfflineData::GetString("", "d"), "d");
    EXPECT_TRUE(OfflineData::GetBool("", true));
}

}  // namespace
}  // namespace game_test
