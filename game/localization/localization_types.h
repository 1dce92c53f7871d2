// Registration of the localization's components, data asset, record and enumeration names.
#pragma once

namespace GeneralGame {

// Safe to call more than once.
void RegisterLocalizationTypes();

}  // namespace GeneralGame
