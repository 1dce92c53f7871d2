// Registration of the service layer's components, event assets and records.
#pragma once

namespace Quillo {

// Safe to call more than once.
void RegisterPlatformTypes();

}  // namespace Quillo
