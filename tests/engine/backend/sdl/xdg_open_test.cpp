// The desktop's link opener is started without a shell: the link reaches it as one argument.
#include "engine/backend/sdl/xdg_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace engine {
namespace {

TEST(XdgOpenTest, GetsTheUrlAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open first on PATH records its arguments; the real spawn path runs.
    std::filesystem::path dir =
        std::filesystem::path(testing::TempDir()) / ("xdg_open_test_bin_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::path record = dir / "argv.txt";
    std::filesystem::remove(record);
    std::filesystem::path script = dir / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record.string() << ".tmp\"\n"
                          << "mv \"" << record.string() << ".tmp\" \"" << record.string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    std::string savedPath = path ? path : "";
    setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);

    const std::string url = "https://example.com/?a=1;touch${IFS}pwned&b=$(id)`id`'\"";
    bool opened = OpenWithXdgOpen(url);
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);
    for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(record);
    std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(recorded, "1|" + url);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
