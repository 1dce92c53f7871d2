// A module's hook into the frame loop (physics world, animators, renderer, event system...).
#pragma once

namespace engine {

class Scene;
class SceneObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void OnInput() {}
    // After every component's FixedUpdate of this step.
    virtual void OnPhysicsStep(float /*fixedDelta*/) {}
    virtual void OnAnimate(float /*deltaTime*/) {}
    virtual void OnCameraUpdate(float /*deltaTime*/) {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // Once a scene's objects exist, before it plays: a chance to make room for what it will use.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    // The same for an object made from a template while the game runs, before its hooks run.
    virtual void OnInstantiated(SceneObject& /*root*/) {}
    // Many objects are destroyed between these (a scene going): a system may put off what each
    // leaving component asks of it and do it in bulk at the end.
    virtual void OnDestroyBatchBegin() {}
    virtual void OnDestroyBatchEnd() {}
};

}  // namespace engine
