// A marker of the money display at the top of a screen; it has no behaviour.
#pragma once

#include "engine/core/component.h"

class TopMoneyController : public engine::Component {};
