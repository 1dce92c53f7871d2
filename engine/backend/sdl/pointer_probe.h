// A sample component that writes every pointer event the engine sees to the trace, so a run
// shows what the window (or a replay) delivered, in canvas units.
#pragma once

#include "engine/core/component.h"

namespace engine {

// Trace event "pointer": {"type": "down"|"move"|"up", "id": pointer, "x", "y"}, in the input
// phase's order, once per event of the frame.
class PointerProbe : public Component {
public:
    void Update() override;
};

// Registers the window front end's sample types (PointerProbe); safe to call more than once.
void RegisterWindowTypes();

}  // namespace engine
