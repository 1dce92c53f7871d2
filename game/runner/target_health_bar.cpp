#include "game/runner/target_health_bar.h"

namespace Drizzle {

void TargetHealthBar::BeginLevel() {
    LevelItem::BeginLevel();
    if (bar) bar->Show();
}

// Read once a frame rather than told on each hit: the targets stay as they are.
void TargetHealthBar::UpdateLevel(float dt) {
    LevelItem::UpdateLevel(dt);
    if (!target || !bar) return;
    if (target->HP > 0)
        bar->SetProgress(static_cast<float>(target->currentTarget) / static_cast<float>(target->HP));
    if (target->IsComplete()) bar->Hide();
}

}  // namespace Drizzle
