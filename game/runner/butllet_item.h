// An invisible water bullet: pushed down the track once, it dies after its lifetime or on a solid
// hit and goes back to the bullet pool.
#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/trail_renderer.h"
#include "game/runner/level_item.h"

namespace Drizzle {

// A callback taking the bullet's position, held without allocating: a bullet is fired several
// times a second, and its shooter may be gone by the time it dies.
class ShootDoneCallback {
public:
    template <class T, void (T::*Method)(engine::Vec3)>
    static ShootDoneCallback Bind(T* target) {
        ShootDoneCallback callback;
        callback.target = target;
        callback.call = [](engine::Object& object, engine::Vec3 pos) {
            (static_cast<T&>(object).*Method)(pos);
        };
        return callback;
    }
    explicit operator bool() const { return call && target; }
    void operator()(engine::Vec3 pos) const {
        if (engine::Object* live = target.Get(); live && call) call(*live, pos);
    }

private:
    engine::Ref<engine::Object> target;
    void (*call)(engine::Object&, engine::Vec3) = nullptr;
};

// Registered with no level: it runs on its own Update and collision events.
class ButlletItem : public LevelItem, public engine::ContactListener {
public:
    enum class Status : int32_t { IDLE = 0, SHOOT = 1, DIE = 2 };

    Status s = Status::IDLE;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::TrailRenderer> trail;
    float Power = 20;
    ShootDoneCallback callbackShootDone;
    float timeAvailable = 1;
    float currentTime = 0;

    void Shoot(float power);
    void SetStatus(Status ns);
    void OnDie();
    void Update() override;
    // One frame of the bullet's life; Update runs it with the frame time.
    void Step(float dt);
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace Drizzle
