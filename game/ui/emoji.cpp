/*
 * Chooses a mood sprite, puts it on the renderer and triggers the show animation. The request
 * methods share isAnimation: a request sets it, OnAnimationDone clears it, and requests in between
 * change nothing. The random happy and angry requests either go through SetEmoji with one of the
 * fixed moods or pick from an extra set.
 */
#include "game/ui/emoji.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace {

// The argument counts tenths, not hundredths: the draw runs from 0 to 9, so Percent(7) holds for
// seven draws in ten.
bool Percent(int below) {
    return engine::Random::Range(0, 10) < below;
}

}  // namespace

void Emoji::SetEmoji(EMOJISTATUS status) {
    if (isAnimation) return;
    const auto index = static_cast<size_t>(status);
    // A negative status becomes a huge index in the cast and is caught here too. The busy flag is
    // not set yet, so a rejected mood does not block the next one.
    if (index >= _listEmoji.size()) {
        engine::Log::Error(GetSceneObject().Path() + ": Emoji has no sprite for mood " +
                           std::to_string(static_cast<int>(status)));
        return;
    }
    isAnimation = true;
    Show(_listEmoji[index]);
}

void Emoji::OnRandomEmoji() {
    if (isAnimation) return;
    isAnimation = true;
    SetSprite(Pick(_listEmoji));
    // Draws of 7, 8 and 9 pass, so three in ten replace the first pick. The draw comes before the
    // isNewEmoji test and is used up whatever that flag says.
    if (engine::Random::Range(0, 10) > 6 && isNewEmoji) SetSprite(Pick(_listAngry));
    PlayShow();
}

void Emoji::OnRandomHappy() {
    if (Percent(7) || !isNewEmoji) {
        SetEmoji(Percent(5) ? EMOJISTATUS::GOOD : EMOJISTATUS::HAPPY);
        return;
    }
    // SetEmoji makes this test for the branch above; the extra set goes around it and needs its
    // own.
    if (isAnimation) return;
    isAnimation = true;
    Show(Pick(_listHappy));
}

void Emoji::OnRandomAngry() {
    if (Percent(7) || !isNewEmoji) {
        EMOJISTATUS status = EMOJISTATUS::ANGRY;
        if (engine::Random::Range(0, 100) >= 35)
            status = engine::Random::Range(0, 100) < 70 ? EMOJISTATUS::SICK : EMOJISTATUS::SCARE;
        SetEmoji(status);
        return;
    }
    if (isAnimation) return;
    isAnimation = true;
    Show(Pick(_listAngry));
}

void Emoji::Show(const std::shared_ptr<engine::Sprite>& sprite) {
    SetSprite(sprite);
    PlayShow();
}

void Emoji::SetSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* renderer = _sprireRender.Get()) renderer->sprite = sprite;
}

// Without its animator no show clip ends, so the bubble would stay busy for good.
void Emoji::PlayShow() {
    facing = true;
    if (engine::Animator* animator = _animEmoji.Get()) {
        animator->SetTrigger(SHOW_TRIGGER);
        return;
    }
    engine::Log::Error(GetSceneObject().Path() + ": Emoji has no _animEmoji to show its mood with");
    isAnimation = false;
}

std::shared_ptr<engine::Sprite> Emoji::Pick(const std::vector<std::shared_ptr<engine::Sprite>>& list) const {
    // Returns before the draw, as an empty list has no valid index. The null result is still
    // assigned by SetSprite.
    if (list.empty()) {
        engine::Log::Error(GetSceneObject().Path() + ": Emoji has an empty sprite list");
        return nullptr;
    }
    return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

// The camera moves on after the target is done; the bubble keeps facing it.
void Emoji::LateUpdate() {
    if (!facing) return;
    if (engine::Camera* camera = engine::Camera::Main())
        GetTransform().LookAt(camera->GetSceneObject().GetTransform().Position());
}

namespace GeneralGame {

// OnAnimationDone is registered for the show clip's end event, which frees the bubble for its next
// mood.
void RegisterEmojiTypes() {
    engine::Reflect<Emoji>("Emoji")
        .Field("_listEmoji", &Emoji::_listEmoji)
        .Field("_listAngry", &Emoji::_listAngry)
        .Field("_listHappy", &Emoji::_listHappy)
        .Field("_sprireRender", &Emoji::_sprireRender)
        .Field("_animEmoji", &Emoji::_animEmoji)
        .Field("isNewEmoji", &Emoji::isNewEmoji)
        .Method("OnRandomEmoji", &Emoji::OnRandomEmoji)
        .Method("OnRandomHappy", &Emoji::OnRandomHappy)
        .Method("OnRandomAngry", &Emoji::OnRandomAngry)
        .Method("OnAnimationDone", &Emoji::OnAnimationDone);
}

}  // namespace GeneralGame
