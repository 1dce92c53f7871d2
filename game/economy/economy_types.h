// Registration of the economy's components with the type registry.
#pragma once

namespace GeneralGame {
// Safe to call more than once.
void RegisterEconomyTypes();
}  // namespace GeneralGame
