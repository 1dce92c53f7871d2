// The game configuration JSON, read as the facade and the game system read it.
#include "engine/core/data_loader.h"
#include "fuzz_support.h"
#include "game/core/game_config.h"
#include "game/platform/game_config_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Json config;
    try {
        config = engine::DataLoader::ParseText(fuzz::Text(data, size), "fuzz.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    if (!config.is_object()) return 0;
    Quillo::GameConfigBase base;
    base.ReadBase(Quillo::ConfigFields(config, "fuzz.json"));
    (void)GameConfig::FromJson(config.dump());
    return 0;
}
