// Registration of the text module's data types.
#pragma once

namespace engine {

// Registers FontAsset with the type registry; safe to call more than once.
void RegisterTextTypes();

}  // namespace engine
