/*
 * Plays a list of timed steps against the UIManager. Start launches Play as a routine, which waits
 * out each step's delay, hands the step to Run, and repeats the list while loop is set.
 */
#include "game/ui/views_sample.h"

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "game/ui/ui_manager.h"

void ViewsSample::Start() {
    if (steps.empty()) return;
    StartRoutine(Play());
}

engine::Routine ViewsSample::Play() {
    do {
        // The loop holds a reference into steps across the wait, so the list must not be resized
        // while the routine runs.
        for (const ViewsSampleStep& step : steps) {
            co_await engine::WaitRealSeconds(step.delay);
            Run(step);
        }
        // A timetable of zero delays would otherwise spin within one frame.
        co_await engine::WaitFrame{};
    } while (loop);
}

void ViewsSample::Run(const ViewsSampleStep& step) {
    UIManager* manager = UIManager::Instance();
    // Looked up anew for each step, so a missing manager costs that step alone and the timetable
    // goes on.
    if (!manager) {
        engine::Log::Warning("ViewsSample: no UIManager in the scene");
        return;
    }
    switch (step.action) {
        case ViewsSampleAction::PUSH:
            manager->PushView(step.path, step.layer);
            return;
        case ViewsSampleAction::POP:
            manager->PopView(step.layer);
            return;
        case ViewsSampleAction::CONFETTI:
            manager->TriggerConfetti();
            return;
        case ViewsSampleAction::WAIT:
            // The pause was already spent in Play, as the step's delay.
            return;
    }
}

void RegisterViewsSampleTypes() {
    engine::EnumNames::Register<ViewsSampleAction>({{"PUSH", ViewsSampleAction::PUSH},
                                                    {"POP", ViewsSampleAction::POP},
                                                    {"CONFETTI", ViewsSampleAction::CONFETTI},
                                                    {"WAIT", ViewsSampleAction::WAIT}});
    engine::Reflect<ViewsSampleStep>("ViewsSampleStep")
        .Field("delay", &ViewsSampleStep::delay)
        .Field("action", &ViewsSampleStep::action)
        .Field("path", &ViewsSampleStep::path)
        .Field("layer", &ViewsSampleStep::layer);
    engine::Reflect<ViewsSample>("ViewsSample")
        .Field("steps", &ViewsSample::steps)
        .Field("loop", &ViewsSample::loop);
}
