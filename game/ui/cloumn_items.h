// A marker of a column of items in a template; it has no behaviour.
#pragma once

#include "engine/core/component.h"

class CloumnItems : public engine::Component {};
