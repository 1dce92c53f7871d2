// INI texts (the level collection's level data), with the scheme the game reads them with.
#include <stdexcept>
#include <string>

#include "engine/core/ini_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::IniReader reader(engine::IniScheme{"#", "{", "}"});
    try {
        reader.Parse(fuzz::Text(data, size), "fuzz.ini");
        for (const std::string& section : reader.Sections()) {
            for (const std::string& key : reader.Keys(section)) {
                (void)reader.GetInt(section, key);
                (void)reader.GetFloat(section, key);
                (void)reader.GetBool(section, key);
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
