/*
 * Sets up what the animation tests share: the reflected Probe with its animatable properties, a
 * log recorder, and helpers that turn inline JSON into a controller and put it on an object.
 * AnimTest builds its recorder first, then the engine, then registers the types, so a controller
 * can be loaded as soon as the test body starts.
 */
#include "anim_test_support.h"

#include <algorithm>

#include "engine/anim/anim_types.h"
#include "engine/anim/animatable_property.h"
#include "engine/anim/animator.h"
#include "engine/core/data_loader.h"
#include "engine/core/reflect.h"

namespace engine::test {

int Probe::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void RegisterAnimTestTypes() {
    RegisterAnimTypes();
    Reflect<Probe>("Probe")
        .Field("value", &Probe::value)
        .Method("OnStartPlayingAnimShow", &Probe::OnStartPlayingAnimShow)
        .Method("OnEndPlayingAnimShow", &Probe::OnEndPlayingAnimShow)
        .Method("Note", &Probe::Note)
        .Method("DestroyObject", &Probe::DestroyObject);
    AnimatableProperties::Add<Probe, float>(
        "Probe.value", [](Probe& p, float v) { p.value = v; }, [](const Probe& p) { return p.value; });
    AnimatableProperties::Add<Probe, Color>(
        "Probe.tint", [](Probe& p, Color c) { p.tint = c; }, [](const Probe& p) { return p.tint; });
    // at() throws for an index outside 0 to 2; a negative index becomes a huge size_t and throws
    // as well.
    AnimatableProperties::Add<Probe, float>(
        "Probe.weight", [](Probe& p, float w, int i) { p.weights.at(static_cast<size_t>(i)) = w; },
        [](const Probe& p, int i) { return p.weights.at(static_cast<size_t>(i)); });
}

LogLines::LogLines() {
    Log::SetConsoleEnabled(false);
    // The sink keeps `this`, so the recorder must stay at one address until the destructor removes
    // the sink. That is why copying is deleted.
    sink = Log::AddSink([this](const LogLine& line) { lines.push_back(line); });
}

LogLines::~LogLines() {
    Log::RemoveSink(sink);
    Log::SetConsoleEnabled(true);
}

std::vector<std::string> LogLines::Of(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& line : lines)
        if (line.level == level) out.push_back(line.message);
    return out;
}

std::shared_ptr<AnimatorController> AnimTest::Controller(const std::string& json, const std::string& file) {
    auto asset = DataLoader::LoadAsset(DataLoader::ParseText(json, file), file);
    // The cast gives null for an asset of another type. The check reports it but does not stop the
    // test, so the null pointer is still returned.
    auto controller = std::dynamic_pointer_cast<AnimatorController>(asset);
    EXPECT_TRUE(controller) << file << " is not a controller";
    return controller;
}

// The Probe sits on the same object as the Animator, so curves without a path and events reach it.
SceneObject* AnimTest::Animated(const std::string& name, std::shared_ptr<AnimatorController> controller) {
    SceneObject* object = SceneObject::Create(name);
    object->AddComponent<Probe>();
    object->AddComponent<Animator>()->controller = std::move(controller);
    return object;
}

}  // namespace engine::test
