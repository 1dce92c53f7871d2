// Registration of the sound system's components and enumeration names.
#pragma once

namespace GeneralGame {

// Safe to call more than once.
void RegisterAudioTypes();

}  // namespace GeneralGame
