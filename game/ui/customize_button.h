// A two-state button: background and icon per state, pressed action set by its owner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

// The state arrays are indexed by BUTTON_STATUS. A background takes statusColor when it holds two
// sprites or more, else sttColor when that holds two colours or more; the icon changes only when
// statusIcon holds two sprites or more, and is then resized to its sprite after the frame's
// updates. Presses are not filtered by the state: the owner decides.
class CustomizeButton : public engine::Component {
public:
    enum class BUTTON_STATUS : int { ACTIVE = 0, INACTIVE = 1 };

    engine::Ref<engine::Image> CustomButton;  // may be absent
    engine::Ref<engine::Image> ButtonIcon;    // may be absent
    std::vector<std::shared_ptr<engine::Sprite>> statusIcon;
    std::vector<std::shared_ptr<engine::Sprite>> statusColor;
    std::vector<engine::Color> sttColor;
    std::function<void(CustomizeButton*)> pressedAction;
    bool isDirty = false;

    bool Enabled() const { return enable; }
    void SetEnable(bool value);
    void OnButtonPressed();
    void LateUpdate() override;

private:
    bool enable = false;
};
