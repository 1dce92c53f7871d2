// Registration of the game core's components, data assets and records.
#pragma once

namespace GeneralGame {

// Also registers the ".txt" resource loader for level data texts. Safe to call more than once.
void RegisterCoreTypes();

}  // namespace GeneralGame
