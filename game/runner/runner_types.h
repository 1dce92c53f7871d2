// Registration of the runner's component types for scene data.
#pragma once

namespace Drizzle {
void RegisterRunnerTypes();
}
