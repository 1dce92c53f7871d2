// Language tables (streaming Localizations/<language>.txt).
#include "fuzz_support.h"
#include "game/localization/language_table.h"

// Fills a fresh table from arbitrary bytes taken as text, with a callback that drops both strings
// it gets.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LanguageTable::Contents contents;
    LanguageTable::Fill(fuzz::Text(data, size), contents, [](const std::string&, const std::string&) {});
    return 0;
}
