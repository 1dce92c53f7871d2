// What the fuzz targets share: quiet logs, one engine over the game's assets, temporary folders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

// The input as text (bytes kept as they are, NUL bytes included).
std::string Text(const uint8_t* data, size_t size);

// Turns the console log off once, so a million inputs do not print a million warnings.
void Quiet();

// An engine over the game's assets with every data type registered, made on first use.
void RequireEngine();

// A folder of this process's own under the temporary folder, made on first use.
const std::filesystem::path& ScratchDir();

}  // namespace fuzz
