// The game's page in the store, opened by the rate and update prompts.
#pragma once

#include <string>

namespace GeneralGame {

// "market://details?id=" and the package identifier the platform reports.
std::string StorePageLink();
// Plays the accept sound, sends `trackingEvent` and opens the store page.
void OpenStorePage(const std::string& trackingEvent);

}  // namespace GeneralGame
