// Registration of the gesture module's data types.
#pragma once

namespace GeneralGame {
// RecognizerData (record) and RegconizerGenerator with its pointer methods; safe to call more than once.
void RegisterGestureTypes();
}  // namespace GeneralGame
