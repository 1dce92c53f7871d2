// A settings.db with any bytes in it: opened (or moved aside), read, written, saved, reopened.
#include <filesystem>
#include <fstream>

#include "engine/core/stored_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::filesystem::path dir = fuzz::ScratchDir() / "settings";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / engine::StoredSettings::FILE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::StoredSettings settings;
    try {
        settings.Open(dir);
        int money = settings.GetInt("SAVE_MONEY", 0);
        (void)settings.GetString("LANGUAGE", "EN");
        (void)settings.GetFloat("volume", 1.0f);
        settings.SetInt("SAVE_MONEY", money + 1);
        settings.SetString("audio_settings", "{}");
        bool saved = settings.Save();
        settings.Close();
        // What a successful save wrote must be there when the store opens again.
        settings.Open(dir);
        if (saved && settings.GetInt("SAVE_MONEY", 0) != money + 1) __builtin_trap();
    } catch (const engine::StoredSettingsError&) {
    }
    return 0;
}
