// A mood bubble over a watering target: one of five moods, or a pick from an extra angry or
// happy set, popped up by its "show" animation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

enum class EMOJISTATUS : int32_t { GOOD = 0, SICK = 1, ANGRY = 2, SCARE = 3, HAPPY = 4 };

// Free, or showing from a show until the show clip's end event (OnAnimationDone); requests that
// test the busy flag are ignored while it shows (never busy without its animator, logged). Draws
// come from the game's random source, so a seeded run picks the same moods. Once shown, the bubble
// turns to the main camera every frame; its sprite sits on a child turned half round, so the
// picture faces the camera the right way about.
class Emoji : public engine::Component {
public:
    static constexpr const char* SHOW_TRIGGER = "show";

    std::vector<std::shared_ptr<engine::Sprite>> _listEmoji;  // by EMOJISTATUS
    std::vector<std::shared_ptr<engine::Sprite>> _listAngry;
    std::vector<std::shared_ptr<engine::Sprite>> _listHappy;
    engine::Ref<engine::SpriteRenderer> _sprireRender;
    engine::Ref<engine::Animator> _animEmoji;
    bool isNewEmoji = true;  // allows the extra sets

    bool IsAnimation() const { return isAnimation; }

    void SetEmoji(EMOJISTATUS status);
    void OnRandomEmoji();
    // 70 %: GOOD or HAPPY at even odds; otherwise (only with isNewEmoji) one of the happy set.
    void OnRandomHappy();
    // 70 %: ANGRY 35 %, SICK 45.5 %, SCARE 19.5 %; otherwise (only with isNewEmoji) one of the angry set.
    void OnRandomAngry();
    void OnAnimationDone() { isAnimation = false; }

    void LateUpdate() override;

private:
    void Show(const std::shared_ptr<engine::Sprite>& sprite);
    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite);
    void PlayShow();
    // A uniform pick; none from an empty list (scene data at fault, logged).
    std::shared_ptr<engine::Sprite> Pick(const std::vector<std::shared_ptr<engine::Sprite>>& list) const;

    bool isAnimation = false;
    bool facing = false;
};

namespace GeneralGame {
void RegisterEmojiTypes();
}  // namespace GeneralGame
