#include "game/ui/ui_types.h"

#include "engine/anim/anim_types.h"
#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_view.h"
#include "game/ui/views_sample.h"

namespace GeneralGame {

void RegisterUITypes() {
    if (!engine::FirstCallOf<&RegisterUITypes>()) return;

    engine::RegisterRenderTypes();
    engine::RegisterAnimTypes();
    engine::RegisterUiTypes();
    RegisterUIViewType();
    engine::Reflect<UIManager>("UIManager")
        .Field("uiCamera", &UIManager::uiCamera)
        .Field("LayerTransforms", &UIManager::LayerTransforms)
        .Field("pConfetti", &UIManager::pConfetti)
        .Field("transitionOverlay", &UIManager::transitionOverlay)
        .Method("TriggerConfetti", &UIManager::TriggerConfetti)
        .Method("ShowBackground", &UIManager::ShowBackground)
        .Method("HideBackground", &UIManager::HideBackground)
        .Method("OnClickButton", &UIManager::OnClickButton)
        .Method("OnCloseButton", &UIManager::OnCloseButton);
    RegisterViewsSampleTypes();
}

}  // namespace GeneralGame
