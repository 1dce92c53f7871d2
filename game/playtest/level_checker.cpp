/*
 * Walks the level collection, loads each distinct scene into the running engine and turns missing
 * pieces into a flat list of problems. RunLevelCheck asks CheckCollection, which calls CheckScene
 * per scene; that one loads, hands the scene to CheckLevelScene and unloads it again. The small
 * Check functions look at one object or one Level each and write through a shared SceneReport, so
 * findings come out in the order the checks run. They only read the scene, and a finding does not
 * stop the later checks unless there is nothing left to look at.
 */
#include "game/playtest/level_checker.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/level_collection.h"
#include "game/runner/camera_shake.h"
#include "game/runner/character.h"
#include "game/runner/collectable_item.h"
#include "game/runner/end_flower.h"
#include "game/runner/level.h"
#include "game/runner/losing_water_item.h"
#include "game/runner/multiple_item.h"
#include "game/runner/section_item.h"
#include "game/runner/target_health_bar.h"
#include "game/runner/watering_item.h"

namespace Drizzle {

namespace {

// Sections are laid end to end; a stored layout this much short of that is an overlap.
constexpr float OVERLAP_TOLERANCE = 0.01f;

// Stamps one scene's file name on each problem. It holds a reference to the caller's vector, so it
// must not outlive that vector.
class SceneReport {
public:
    SceneReport(std::string sceneFile, std::vector<LevelProblem>& sink)
        : file(std::move(sceneFile)), out(sink) {}

    void Add(const std::string& path, const std::string& message) { out.push_back({file, path, message}); }

private:
    std::string file;
    std::vector<LevelProblem>& out;
};

// Depth first, a parent before its children, so problems are reported in the order of the
// hierarchy.
void Collect(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
    out.push_back(&object);
    const engine::Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) Collect(t.Child(i)->GetSceneObject(), out);
}

// The pointers are borrowed from the scene and are valid only until it is unloaded.
std::vector<engine::SceneObject*> AllObjects(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> objects;
    for (engine::SceneObject* root : scene.RootObjects()) Collect(*root, objects);
    return objects;
}

// The tag may sit on the object itself or on a child, as long as that same object carries the
// collider.
bool HasColliderTagged(const engine::SceneObject& object, std::string_view tag) {
    for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>(true))
        if (c->GetSceneObject().CompareTag(tag)) return true;
    return false;
}

bool HasColliderOnLayer(const engine::SceneObject& object, int layer) {
    // A layer name the project does not know arrives here as a negative number. It matches
    // nothing, so the caller reports a problem instead of passing by accident.
    if (layer < 0) return false;
    for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>(true))
        if (c->Layer() == layer) return true;
    return false;
}

// What the contact rules read: a body at the item's root, and the tag or layer of its colliders.
void CheckItemBodies(const engine::SceneObject& object, SceneReport& report) {
    const std::string path = object.Path();
    const bool body = object.GetComponent<engine::Rigidbody>() != nullptr;
    // The blocks are independent: an object carrying two of these components is held to the rules
    // of both.
    if (object.GetComponent<WateringItem>()) {
        if (!body)
            report.Add(path, "a watering target needs a Rigidbody at its root for the bullets' contacts");
        if (!object.CompareTag("Shooting")) report.Add(path, "a watering target must be tagged Shooting");
        // One trigger among the colliders is enough; the others may be solid.
        bool trigger = false;
        for (engine::Collider* c : object.GetComponentsInChildren<engine::Collider>(true))
            trigger |= c->isTrigger;
        if (!trigger) report.Add(path, "a watering target needs a trigger collider for the bullets to enter");
    }
    if (object.GetComponent<CollectableItem>()) {
        if (!body) report.Add(path, "a pickup needs a Rigidbody at its root");
        if (!HasColliderTagged(object, "Item")) report.Add(path, "a pickup needs a collider tagged Item");
    }
    if (object.GetComponent<LosingWaterItem>()) {
        if (!body) report.Add(path, "an obstacle needs a Rigidbody at its root");
        if (!HasColliderTagged(object, "Obstacles"))
            report.Add(path, "an obstacle needs a collider tagged Obstacles");
    }
    if (object.GetComponent<MultipleItem>() &&
        !HasColliderOnLayer(object, engine::Layers::NameToLayer("Multiple")))
        report.Add(path, "a multiplier platform needs a collider on layer Multiple");
}

// A gauge missing its target or its bar shows nothing, and nothing else would say so.
void CheckGauge(const engine::SceneObject& object, SceneReport& report) {
    const TargetHealthBar* gauge = object.GetComponent<TargetHealthBar>();
    if (!gauge) return;
    // Both references are tested separately, so a gauge with neither set gives two problems at
    // once.
    if (!gauge->target)
        report.Add(object.Path(), "Drizzle::TargetHealthBar.target (the watering target) is not set");
    if (!gauge->bar) report.Add(object.Path(), "Drizzle::TargetHealthBar.bar (its HealthBar) is not set");
}

void CheckReferences(const Level& level, SceneReport& report) {
    const std::string path = level.GetSceneObject().Path();
    // Pairs a field's name with whether it is set. The name goes into the message as it stands, so
    // it has to match the member of Level for a designer to find it.
    struct Required {
        const char* field;
        bool set;
    };
    // A new reference that a level cannot run without needs a row here, or its absence goes
    // unreported.
    const Required required[] = {
        {"mainCharacter", level.mainCharacter.Get() != nullptr},
        {"brainCam", level.brainCam.Get() != nullptr},
        {"followingVC", level.followingVC.Get() != nullptr},
        {"startVC", level.startVC.Get() != nullptr},
        {"endVC", level.endVC.Get() != nullptr},
        {"jumpUpVC", level.jumpUpVC.Get() != nullptr},
        {"jumpDownVC", level.jumpDownVC.Get() != nullptr},
        {"_camShake", level._camShake.Get() != nullptr},
        {"endSection", level.endSection.Get() != nullptr},
    };
    for (const Required& r : required)
        if (!r.set) report.Add(path, std::string("Drizzle::Level.") + r.field + " is not set");
}

void CheckEnding(const Level& level, const std::vector<engine::SceneObject*>& objects, SceneReport& report) {
    // An end flower is an ending by itself, so the layers matter only without one.
    if (level.endFlower.Get()) return;
    const int finish = engine::Layers::NameToLayer("FinishLine");
    const int bonus = engine::Layers::NameToLayer("Bonus");
    for (const engine::SceneObject* o : objects) {
        // The layer is read from the object that holds the collider; a parent on FinishLine with
        // its collider on a child of another layer does not count.
        if (!o->GetComponent<engine::Collider>()) continue;
        // The checks against 0 keep an unknown layer name from matching.
        if ((finish >= 0 && o->Layer() == finish) || (bonus >= 0 && o->Layer() == bonus)) return;
    }
    report.Add(level.GetSceneObject().Path(),
               "the level has no ending: no collider on layer FinishLine or Bonus, and no endFlower");
}

// Compares each section with the one listed just before it, so the sections must be listed in
// track order. Gaps are allowed; only overlaps are reported.
void CheckSections(const Level& level, SceneReport& report) {
    if (!level.tfSections.Get()) return;
    const SectionItem* previous = nullptr;
    float end = 0;
    for (SectionItem* section : level.tfSections->GetComponentsInChildren<SectionItem>()) {
        const std::string path = section->GetSceneObject().Path();
        const float z = section->GetSceneObject().GetTransform().LocalPosition().z;
        if (section->Distance <= 0) report.Add(path, "Drizzle::SectionItem.Distance must be above 0");
        // With a section at z 0 and Distance 20, end is 20. A next section at 19.5 is reported as
        // overlapping by 0.50, while one at 19.995 is within the tolerance and passes.
        if (previous && z < end - OVERLAP_TOLERANCE) {
            char text[160];
            // Cuts the text at the buffer's size, so a very long section name shortens the message
            // and does not overrun it.
            std::snprintf(text, sizeof text,
                          "overlaps %s by %.2f units (it starts at z %.2f, that one ends at %.2f)",
                          previous->GetSceneObject().Name().c_str(), end - z, z, end);
            report.Add(path, text);
        }
        previous = section;
        // Taken from the stored position, not from a running sum, so one misplaced section does
        // not shift the verdict on all that follow.
        end = z + section->Distance;
    }
}

void CheckLevelScene(const engine::Scene& scene, SceneReport& report) {
    const std::vector<engine::SceneObject*> objects = AllObjects(scene);
    const Level* level = nullptr;
    for (const engine::SceneObject* o : objects) {
        // The first Level found is the one checked. The item and gauge checks share this loop and
        // so still report when the scene has no Level.
        if (const Level* l = o->GetComponent<Level>(); l && !level) level = l;
        CheckItemBodies(*o, report);
        CheckGauge(*o, report);
    }
    if (!level) {
        report.Add("", "no object carries a Drizzle::Level");
        return;
    }
    CheckReferences(*level, report);
    CheckEnding(*level, objects, report);
    CheckSections(*level, report);
}

}  // namespace

// Loads the scene for real, so errors logged during loading count as problems too. The scene is
// gone again on return; the problems hold copied strings and stay valid.
std::vector<LevelProblem> LevelChecker::CheckScene(const std::string& sceneName) {
    std::vector<LevelProblem> problems;
    SceneReport report("scenes/" + sceneName + ".json", problems);
    auto& scenes = engine::SceneManager::Get();
    // Tested before loading, since a scene outside the build list has no index to be played by.
    if (scenes.BuildIndexOf(sceneName) < 0) {
        report.Add("", "the scene is not in settings/build.json, so the level would play Sprout_1");
        return problems;
    }
    std::vector<std::string> errors;
    // The sink writes into the local list by reference, so it has to be removed before this
    // function returns. It is taken off right after the load, which keeps later log lines out of
    // the report.
    const int sink = engine::Log::AddSink([&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.message);
    });
    engine::Scene* scene = scenes.LoadSceneNow(sceneName);
    engine::Log::RemoveSink(sink);
    // Added even when the scene did load: a load can succeed and still have logged errors.
    for (const std::string& e : errors) report.Add("", e);
    if (!scene) {
        // The general message is a fallback for a load that failed without logging an error.
        if (errors.empty()) report.Add("", "the scene did not load");
        return problems;
    }
    CheckLevelScene(*scene, report);
    // The unload is only requested here; processing the pending operations carries it out before
    // the next scene is loaded.
    scenes.UnloadSceneAsync(scene);
    scenes.ProcessOperations();
    return problems;
}

std::vector<LevelProblem> LevelChecker::CheckCollection() {
    auto collection = engine::Resources::Load<LevelCollection>("LevelCollection");
    // Without a collection, or with an empty one, there is nothing to check. That is a problem in
    // itself, so the run fails instead of passing with no findings.
    if (!collection) return {{"resources/LevelCollection.json", "", "the level collection did not load"}};
    if (collection->items.empty())
        return {{"resources/LevelCollection.json", "", "the collection has no levels"}};
    std::vector<LevelProblem> problems;
    std::set<std::string> checked;
    // The leading :: picks the collection's global LevelItem, not the Drizzle::LevelItem that
    // runner objects derive from.
    for (const ::LevelItem& item : collection->items) {
        if (item.scene.empty()) {
            // The object path carries the level's name here, as there is no scene object to point
            // at.
            problems.push_back({"resources/LevelCollection.json", item.name, "the level names no scene"});
            continue;
        }
        // The insert reports false for a scene already seen. For levels using scenes A, B, A, the
        // second A is skipped and its problems are listed once.
        if (!checked.insert(item.scene).second) continue;
        for (LevelProblem& p : CheckScene(item.scene)) problems.push_back(std::move(p));
    }
    return problems;
}

int RunLevelCheck() {
    // Load errors come back through CheckScene's sink and are printed below, so the console copy
    // would only repeat them.
    engine::Log::SetConsoleEnabled(false);
    const std::vector<LevelProblem> problems = LevelChecker().CheckCollection();
    for (const LevelProblem& p : problems) {
        const std::string where = p.objectPath.empty() ? p.file : p.file + ": " + p.objectPath;
        std::fprintf(stderr, "%s: %s\n", where.c_str(), p.message.c_str());
    }
    if (problems.empty()) std::printf("levels: no problems\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace Drizzle
