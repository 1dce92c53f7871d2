// Cost of one physics step (sync with the scene, Bullet's step, write-back, contact events):
// bodies resting on a floor, half of them asleep; and kinematic trigger sensors sweeping through
// static targets, entering and leaving every few steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

// 50 steps make one simulated second.
constexpr float STEP = 0.02f;

// Adds a collider but no Rigidbody; callers that want a moving body add one to the returned
// object. The size is the full edge length, centred on the position: the floor, 1 high at y =
// -0.5, has its top at y = 0, and a 0.8 box at y = 0.4 rests exactly on it.
engine::SceneObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                         bool trigger = false) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    o->GetTransform().SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    return o;
}

struct BodiesOnFloor {
    engine::Engine engine{engine::EngineConfig{}};
    // Borrowed pointers to components living in the engine above. Declared after it, the list is
    // destroyed first.
    std::vector<engine::Rigidbody*> awake;

    explicit BodiesOnFloor(int count) {
        engine::Log::SetConsoleEnabled(false);
        engine::RegisterPhysicsTypes();
        // The smallest square grid that holds every body: 50 bodies give a side of 8, 500 give 23
        // and 2,000 give 45.
        int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        // The margin of 10 keeps the outer bodies well inside the floor. A side of 8 gives 19.6,
        // so the floor is 39.2 wide, while the bodies' centres span only -4.8 to 3.6.
        float extent = static_cast<float>(side) * 1.2f + 10.0f;
        Box("Floor", {0, -0.5f, 0}, {2 * extent, 1, 2 * extent});
        std::vector<engine::Rigidbody*> bodies;
        for (int i = 0; i < count; ++i) {
            // A spacing of 1.2 leaves gaps of 0.4 between the 0.8 boxes, so they start out
            // touching the floor but not each other. With a side of 8, body 9 is in column 1, row
            // 1, at x = z = -3.6.
            float x = (static_cast<float>(i % side) - side / 2.0f) * 1.2f;
            float z = (static_cast<float>(i / side) - side / 2.0f) * 1.2f;
            engine::SceneObject* o = Box("Body" + std::to_string(i), {x, 0.4f, z}, {0.8f, 0.8f, 0.8f});
            bodies.push_back(o->AddComponent<engine::Rigidbody>());
        }
        // 20 steps are 0.4 s of simulated time, run before any body is put to sleep.
        for (int i = 0; i < 20; ++i) World().OnPhysicsStep(STEP);  // settle on the floor
        for (size_t i = 0; i < bodies.size(); ++i) {
            // Odd indices sleep and even ones go into the list that the benchmark wakes before
            // each step, so 50 bodies split into 25 and 25.
            if (i % 2) {
                bodies[i]->Sleep();
            } else {
                awake.push_back(bodies[i]);
            }
        }
    }
    engine::PhysicsWorld& World() { return engine.GetSystem<engine::PhysicsWorld>(); }
};

void BM_StepBodiesOnFloor(benchmark::State& state) {
    BodiesOnFloor scene(static_cast<int>(state.range(0)));
    engine::PhysicsWorld& world = scene.World();
    for (auto _ : state) {
        // Resting bodies would fall asleep after two seconds; these stand for the ones in play.
        for (engine::Rigidbody* b : scene.awake) b->WakeUp();
        world.OnPhysicsStep(STEP);
    }
    // Read after the last step, so these show the state the run ended in.
    state.counters["bodies"] = static_cast<double>(world.BodyCount());
    state.counters["asleep"] = static_cast<double>(world.SleepingBodyCount());
    // The rate flag divides by elapsed time and the invert flag turns that over, giving time per
    // body per step: 1,000 steps with 500 bodies in one second come to 2 microseconds.
    state.counters["us_per_body"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(world.BodyCount()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_StepBodiesOnFloor)->Arg(50)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Counts enters and exits together, so one complete pass through a target adds two.
class EventCounter : public engine::Component, public engine::ContactListener {
public:
    long long events = 0;
    void OnTriggerEnter(engine::Collider&) override { ++events; }
    void OnTriggerExit(engine::Collider&) override { ++events; }
};

void BM_StepTriggers(benchmark::State& state) {
    engine::Engine engine{engine::EngineConfig{}};
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterPhysicsTypes();
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::Rigidbody*> sensors;
    std::vector<EventCounter*> counters;
    for (int i = 0; i < count; ++i) {
        // Pairs sit 2 apart along z, while a target is 1 deep and a sensor 0.5, so a sensor meets
        // only its own target.
        float z = static_cast<float>(i) * 2.0f;
        Box("Target" + std::to_string(i), {0, 0, z}, {1, 1, 1});
        engine::SceneObject* sensor = Box("Sensor" + std::to_string(i), {-3, 0, z}, {0.5f, 0.5f, 0.5f}, true);
        auto* body = sensor->AddComponent<engine::Rigidbody>();
        // Kinematic bodies go where MovePosition puts them, so gravity and contacts don't disturb
        // the sweep.
        body->SetKinematic(true);
        sensors.push_back(body);
        counters.push_back(sensor->AddComponent<EventCounter>());
    }
    engine::PhysicsWorld& world = engine.GetSystem<engine::PhysicsWorld>();
    long long step = 0;
    // The sine repeats every 50 steps and crosses the target twice, overlapping while |x| is below
    // 0.5 + 0.25 = 0.75. That makes two enters and two exits per sensor in 50 steps, or about 16
    // events per step for 200 sensors.
    for (auto _ : state) {
        // Each sensor swings through its target and out again once a second.
        float x = 3.0f * std::sin(static_cast<float>(step++) * STEP * 2.0f * engine::PI);
        for (size_t i = 0; i < sensors.size(); ++i)
            sensors[i]->MovePosition({x, 0, static_cast<float>(i) * 2.0f});
        world.OnPhysicsStep(STEP);
    }
    long long events = 0;
    // Summed after the loop, so gathering the counts adds nothing to the step time.
    for (EventCounter* c : counters) events += c->events;
    state.counters["triggers"] = static_cast<double>(count);
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepTriggers)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
