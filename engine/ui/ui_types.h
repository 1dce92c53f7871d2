// Registration of the canvas module's component and record types.
#pragma once

namespace engine {

// Registers the canvas components, their enumerations and records; safe to call more than once.
void RegisterUiTypes();

}  // namespace engine
