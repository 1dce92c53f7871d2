// A multiplier platform of the bonus flight: coloured and labelled by its multiplier, with a
// burst when the character lands on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/ui/label.h"
#include "game/runner/level_item.h"

namespace Drizzle {

class MultipleItem : public LevelItem {
public:
    static constexpr float PLATFORM_SPREAD_X = 1.5f;

    std::vector<engine::Ref<engine::Label>> txtPosition;
    engine::Ref<engine::SceneObject> objExplode;
    std::vector<engine::Ref<engine::Renderer>> platformRender;
    std::vector<engine::Ref<engine::SceneObject>> tfPlatform;
    int32_t ID = 0;  // the multiplier is ID + 2
    std::vector<engine::Color> colorList;

    void BeginLevel() override;
    void UpdateInformation();
    int32_t GetID() const;
    void OnMultiple();
};

}  // namespace Drizzle
