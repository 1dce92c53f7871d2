// Registers the data types of every module built into the executable.
#pragma once

namespace drizzle_app {
void RegisterAllTypes();
}
