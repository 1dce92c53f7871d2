// Registers the scene data types of the runner's targets, obstacles, pickups and end items.
#pragma once

namespace Drizzle {
void RegisterRunnerItemTypes();
}
