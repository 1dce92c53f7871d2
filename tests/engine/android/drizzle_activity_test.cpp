#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "tests/engine/android/bridge_fixture.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* ACTIVITY = "org.drizzle.engine.DrizzleActivity";

// Creates missing parent folders first. The temporary stream closes at the end of its statement,
// so the file is complete before a launch reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as empty text, so a missing copy fails the comparison with
// the expected contents.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DrizzleActivityTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        apk = scratch / "apk";
        files = scratch / "files";
    }

    JavaObject Launch() { return Device().CallStatic<JavaObject>("launch", ACTIVITY); }

    fs::path apk;    // stands for the APK's assets
    fs::path files;  // the app's files folder
};

TEST_F(DrizzleActivityTest, TheAssetsAreCopiedOutOfTheApkOncePerInstall) {
    Write(apk / "drizzle/scenes/boot.json", "{\"boot\": 1}");
    // The explicit length keeps the two zero bytes; without it the string would end after RIFF.
    // They show that binary data is copied whole.
    Write(apk / "drizzle/resources/Sounds/MUSIC.wav", std::string("RIFF\0\0", 6));
    JavaObject activity = Launch();
    EXPECT_EQ(Read(files / "drizzle/scenes/boot.json"), "{\"boot\": 1}");
    EXPECT_EQ(Read(files / "drizzle/resources/Sounds/MUSIC.wav"), std::string("RIFF\0\0", 6));
    EXPECT_EQ(activity.Call<std::vector<std::string>>("getArguments"),
              (std::vector<std::string>{"--assets", (files / "drizzle").string(), "--data-dir",
                                        (files / "data").string()}));

    // The APK's contents change but its update time does not, so the old copy must stay.
    Write(apk / "drizzle/scenes/boot.json", "{\"boot\": 2}");
    Launch();
    EXPECT_EQ(Read(files / "drizzle/scenes/boot.json"), "{\"boot\": 1}") << "the same install copies nothing";

    // A file absent from the APK shows that an update clears the old folder instead of copying
    // over it.
    Write(files / "drizzle/stale.json", "{}");
    Device().SetStatic("packageUpdateTime", int64_t{2});
    Launch();
    EXPECT_EQ(Read(files / "drizzle/scenes/boot.json"), "{\"boot\": 2}") << "an update copies again";
    EXPECT_FALSE(fs::exists(files / "drizzle/stale.json"));
    EXPECT_TRUE(Calls().empty());
}

// The APK folder exists but holds no drizzle folder. No stamp may be left after the failure, or
// the second launch would take the copy as done.
TEST_F(DrizzleActivityTest, AssetsMissingFromTheApkAreLoggedAndCopiedAgainNextTime) {
    Launch();
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        calls[0],
        "Log.e Drizzle The game's assets could not be extracted: java.io.FileNotFoundException: drizzle");
    EXPECT_FALSE(fs::exists(files / "drizzle.stamp"));

    Write(apk / "drizzle/scenes/boot.json", "{}");
    Launch();
    EXPECT_TRUE(fs::exists(files / "drizzle/scenes/boot.json"));
}

}  // namespace
}  // namespace engine::testing
