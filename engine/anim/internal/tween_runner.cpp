/*
 * Owns the running tweens and moves them on by each frame's time. New tweens go into `active`, or
 * into `added` while some call is walking the lists; `walking` counts nested calls, since a
 * completion callback may itself kill or make tweens. Ending a tween marks it dead, and the
 * outermost EndWalk frees the dead ones and merges `added`. That keeps a TweenState valid until
 * the walk is over, while `byId` lets handles find it without keeping a pointer.
 */
#include "engine/anim/internal/tween_runner.h"

#include <algorithm>

#include "engine/core/component.h"

namespace engine {

// Room for the tweens a level runs at once, so a burst of them (a wall breaking into its cubes,
// each shrinking) finds the lists ready.
TweenRunner::TweenRunner() {
    constexpr size_t ROOM = 128;
    active.reserve(ROOM);
    added.reserve(ROOM);
    byId.reserve(ROOM);
}

TweenState& TweenRunner::Add(Object* target, std::unique_ptr<TweenAction> action, float duration) {
    auto tween = std::make_unique<TweenState>();
    tween->id = ++nextId;
    tween->action = std::move(action);
    // A negative duration becomes 0; such a tween completes on its first step after the delay,
    // before Advance could divide by it.
    tween->duration = std::max(duration, 0.0f);
    if (target) {
        tween->hasTarget = true;
        tween->target = Ref<Object>(target);
        if (auto* object = dynamic_cast<SceneObject*>(target)) {
            tween->owner = Ref<SceneObject>(object);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            // Lets a kill by scene object reach the tweens of its components.
            tween->owner = Ref<SceneObject>(&component->GetSceneObject());
        }
    }
    TweenState& ref = *tween;
    // Listed even while the tween waits in `added`, so its handle works at once. Ids grow by one,
    // which keeps the list sorted for Find's binary search.
    byId.emplace_back(ref.id, &ref);
    (walking > 0 ? added : active).push_back(std::move(tween));
    return ref;
}

TweenState* TweenRunner::Find(uint64_t id) {
    auto it = std::lower_bound(byId.begin(), byId.end(), id,
                               [](const auto& entry, uint64_t wanted) { return entry.first < wanted; });
    if (it == byId.end() || it->first != id || it->second->dead) return nullptr;
    return it->second;
}

bool TweenRunner::Matches(const TweenState& tween, const Object& target) {
    if (tween.dead) return false;
    return tween.target.Get() == &target || tween.owner.Get() == &target;
}

void TweenRunner::Step(float scaledDelta, float unscaledDelta) {
    ++walking;
    // Tweens added meanwhile go to `added`, so `active` keeps its size during the walk.
    for (size_t i = 0; i < active.size(); ++i) {
        TweenState& tween = *active[i];
        if (tween.dead) continue;
        if (tween.hasTarget && !tween.target) {
            tween.dead = true;
            continue;
        }
        Advance(tween, tween.unscaled ? unscaledDelta : scaledDelta);
    }
    EndWalk();
}

void TweenRunner::Advance(TweenState& tween, float delta) {
    if (tween.delay > 0) {
        // With 0.05 s of delay left and a step of 0.08 s, the delay falls to -0.03 and the tween
        // starts with 0.03 s elapsed.
        tween.delay -= delta;
        if (tween.delay > 0) return;
        // What is left of the frame after the delay already counts.
        delta = -tween.delay;
        tween.delay = 0;
    }
    if (!tween.started) {
        tween.started = true;
        if (tween.action) tween.action->Begin();
    }
    tween.elapsed += delta;
    if (tween.elapsed < tween.duration) {
        if (tween.action) tween.action->Apply(EaseValue(tween.ease, tween.elapsed / tween.duration));
        return;
    }
    Complete(tween);
}

// Marks the tween dead before the callback runs, so its handle already reads inactive there and a
// kill from inside skips it. Callers keep `walking` above zero, so `tween` outlives whatever the
// callback does to the lists.
void TweenRunner::Complete(TweenState& tween) {
    // A kill can complete a tween that is still in its delay and has not read its start value.
    if (!tween.started) {
        tween.started = true;
        if (tween.action) tween.action->Begin();
    }
    if (tween.action) tween.action->Apply(1.0f);
    tween.dead = true;
    auto callback = std::move(tween.onComplete);
    tween.onComplete = nullptr;
    if (callback) callback();
}

void TweenRunner::Kill(TweenState& tween, bool complete) {
    if (tween.dead) return;
    ++walking;
    // With its target gone, the tween gets neither a last write nor its callback.
    if (complete && !(tween.hasTarget && !tween.target)) {
        Complete(tween);
    } else {
        tween.dead = true;
    }
    EndWalk();
}

int TweenRunner::Kill(const Object& target, bool complete) {
    ++walking;
    int count = 0;
    auto stop = [&](TweenState& tween) {
        if (!Matches(tween, target)) return;
        ++count;
        if (complete) {
            Complete(tween);
        } else {
            tween.dead = true;
        }
    };
    for (size_t i = 0; i < active.size(); ++i) stop(*active[i]);
    // Tweens made earlier in this walk and not yet merged belong to the target too; a callback
    // may add more, hence the index.
    for (size_t i = 0; i < added.size(); ++i) stop(*added[i]);
    EndWalk();
    return count;
}

bool TweenRunner::IsTweening(const Object& target) const {
    auto matches = [&](const std::unique_ptr<TweenState>& t) { return Matches(*t, target); };
    return std::any_of(active.begin(), active.end(), matches) ||
           std::any_of(added.begin(), added.end(), matches);
}

size_t TweenRunner::Count() const {
    auto live = [](const std::unique_ptr<TweenState>& t) { return !t->dead; };
    return static_cast<size_t>(std::count_if(active.begin(), active.end(), live) +
                               std::count_if(added.begin(), added.end(), live));
}

void TweenRunner::EndWalk() {
    if (--walking > 0) return;
    // Comes first, because it reads the states through pointers and the next line frees them.
    std::erase_if(byId, [](const auto& entry) { return entry.second->dead; });
    std::erase_if(active, [](const std::unique_ptr<TweenState>& t) { return t->dead; });
    for (auto& tween : added) {
        if (!tween->dead) active.push_back(std::move(tween));
    }
    added.clear();
}

}  // namespace engine
