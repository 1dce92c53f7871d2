// Registration of the user-interface types.
#pragma once

namespace GeneralGame {

// Registers UIView, UIManager, the sample driver and the layer names (and the engine types the
// view templates use); safe to call more than once.
void RegisterUITypes();

}  // namespace GeneralGame
