// Cost of the stored settings' per-call commits, to keep "one transaction per Set" honest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/stored_settings.h"

namespace {

namespace fs = std::filesystem;

// A fresh store in its own directory for the length of one benchmark.
struct TempStore {
    fs::path dir = fs::temp_directory_path() / ("drizzle_bench_settings_" + std::to_string(getpid()));
    engine::StoredSettings settings;
    TempStore() {
        fs::remove_all(dir);
        settings.Open(dir);
    }
    ~TempStore() {
        settings.Close();
        fs::remove_all(dir);
    }
};

void BM_SetInt(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state) store.settings.SetInt("SAVE_MONEY", ++i);
}
BENCHMARK(BM_SetInt);

void BM_SetAudioSettingsString(benchmark::State& state) {
    TempStore store;
    const std::string json = R"({"masterVolume":1.0,"musicVolume":0.8,"sfxVolume":0.9,"ambienceVolume":0.5,)"
                             R"("musicEnabled":true,"sfxEnabled":true})";
    for (auto _ : state) store.settings.SetString("audio_settings", json);
}
BENCHMARK(BM_SetAudioSettingsString);

void BM_GetInt(benchmark::State& state) {
    TempStore store;
    store.settings.SetInt("SAVE_MONEY", 42);
    for (auto _ : state) benchmark::DoNotOptimize(store.settings.GetInt("SAVE_MONEY"));
}
BENCHMARK(BM_GetInt);

// A Set followed by a durable Save: the cost of a write that must survive power loss.
void BM_SetIntAndSave(benchmark::State& state) {
    TempStore store;
    int i = 0;
    for (auto _ : state) {
        store.settings.SetInt("SAVE_MONEY", ++i);
        store.settings.Save();
    }
}
BENCHMARK(BM_SetIntAndSave);

void BM_Open(benchmark::State& state) {
    TempStore store;
    store.settings.SetInt("SAVE_MONEY", 42);
    for (auto _ : state) store.settings.Open(store.dir);
}
BENCHMARK(BM_Open);

}  // namespace

BENCHMARK_MAIN();
