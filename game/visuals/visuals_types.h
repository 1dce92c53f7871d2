// Registers the procedural visuals' components and records with the type registry.
#pragma once

namespace game_visuals {
void RegisterVisualsTypes();
}
