// The rewarded-video button: shows whether a video is ready, shows one on click and runs its
// owner's callback only when the video was watched.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"

// Looks: objVideo while a video is ready, objLoading otherwise. Registered with the facade for
// loaded videos exactly while enabled. A click clears isRVready before the video shows, so a
// second quick click shows nothing. In cheat mode the click runs the callback without a video.
class BtnRV : public engine::Component {
public:
    engine::Ref<engine::SceneObject> objLoading;
    engine::Ref<engine::SceneObject> objVideo;
    bool isRVready = false;
    std::function<void()> clickCallback;
    bool canClick = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnRVUpdate();
    void OnClick();
    void OnRewardedResponse() {}

private:
    void ShowLoading();
    void OnRewardReturn(bool isDone);
};
