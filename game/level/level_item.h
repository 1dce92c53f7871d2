// The plain component base of everything a level drives.
#pragma once

#include "engine/core/component.h"

namespace Base {

// No members: the behaviour is in LevelItemGeneric, which knows its level's type.
class LevelItem : public engine::Component {};

}  // namespace Base
