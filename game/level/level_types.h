// Registration of the level framework's components.
#pragma once

namespace Base {

// Safe to call more than once.
void RegisterLevelTypes();

}  // namespace Base
