/*
 * Checks how AnimatorController data is read, refused and written back. A scene from the test data
 * is played frame by frame, so that clip lookup, parameters and transitions are seen through a
 * live Animator. Bad data, whether in a scene or as bare JSON text, has to end in a DataError
 * whose message leads to the file and the faulty place in it. The last test writes a controller
 * through its registered fields, loads the result and compares a second writing with the first.
 */
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animator.h"
#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace engine::test {
namespace {

class ControllerFormatTest : public AnimTest {
protected:
    // Makes an empty scene first and then fills it from the JSON file of the same name, so
    // "runner" reads scenes/runner.json. A DataError from the loader passes through to the caller,
    // which the broken-scene test relies on.
    Scene& LoadScene(const std::string& name) {
        Scene* scene = SceneManager::Get().CreateScene(name);
        DataLoader::LoadScene(std::string(DRIZZLE_TEST_DATA_DIR) + "/scenes/" + name + ".json", *scene);
        return *scene;
    }
};

TEST_F(ControllerFormatTest, ControllerFromResourcesPlaysASharedClipInAScene) {
    LoadScene("runner");
    SceneObject* runner = SceneObject::Find("Runner");
    ASSERT_TRUE(runner);
    auto* animator = runner->GetComponent<Animator>();
    auto* probe = runner->GetComponent<Probe>();
    Transform& body = *runner->GetTransform().Find("Body");
    EXPECT_EQ(animator->controller->states[0].clip, Resources::Load<AnimationClip>("Anim/Step"))
        << "a clip named by path is the cached asset";

    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Idle") << "defaultState, not the first state";
    animator->SetBool("run", true);
    Frames(1);
    // The state's speed 2 doubles the clip's pace: 0.25 s of a 0.5 s loop in one 0.125 s frame.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(body.LocalPosition().y, 0.5f);
    EXPECT_EQ(probe->Count("Note:footprint"), 1);

    // Gives x a value of its own before the jump. If the curve for y wrote the whole vector, this
    // 1 would be lost by the check below.
    body.SetLocalPosition({1, 0.5f, 0});
    animator->SetTrigger("jump");
    Frames(2);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Jump");
    EXPECT_EQ(body.LocalPosition(), (Vec3{1, 2, 0})) << "a one-component curve leaves x alone";
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateInfo().name, "Run");
    // The entry offset of 0.5 plus one frame's 0.125 * 2 / 0.5 = 0.5 makes 1.0. The value is not
    // wrapped back to 0 when the loop is full.
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 1.0f)
        << "entered at offset 0.5, then a frame";
}

TEST_F(ControllerFormatTest, SceneWithABrokenControllerIsRefusedNamingBothFiles) {
    try {
        LoadScene("broken");
        // FAIL records the failure and returns from the test, so the check after the catch is
        // skipped if the scene loads.
        FAIL() << "the scene loaded";
    } catch (const DataError& e) {
        std::string message = e.what();
        // The parts are looked for one by one, so the wording between them may change, but
        // together they lead from the scene's field through the controller file to the transition.
        for (const char* part :
             {"broken.json: object 'Runner': field 'Animator.controller'", "Broken.json",
              "object 'transitions[0]': field 'to': no state named 'Walk' (states: Idle)"}) {
            EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
        }
    }
    EXPECT_FALSE(SceneObject::Find("Runner")) << "nothing of a refused scene stays";
}

struct Malformed {
    const char* what;
    const char* json;  // the members after "type"
    // Only a piece of the error text. A row may leave out the object path, or stop before a list
    // that can vary, as the one ending in "neither registered (" does.
    const char* message;
};

// Keep each row to one fault, since loading ends at the exception and a second fault could be the
// one reported. Neighbouring raw strings in a row are joined into one JSON text by the language.
const Malformed MALFORMED[] = {
    {"transition to a missing state",
     R"("states": [{"name": "Hidden"}, {"name": "Show"}], "transitions": [{"from": "Hidden", "to": "Shwn",)"
     R"( "exitTime": 1}])",
     "object 'transitions[0]': field 'to': no state named 'Shwn' (states: Hidden, Show)"},
    {"condition on a missing parameter",
     R"("states": [{"name": "A"}], "transitions": [{"from": "AnyState", "to": "A",)"
     R"( "conditions": [{"trigger": "Sho"}]}])",
     "object 'transitions[0]': field 'conditions[0].trigger': no parameter named 'Sho'"},
    {"bool condition on a trigger",
     R"("parameters": [{"name": "Show", "type": "trigger"}], "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "A", "conditions": [{"bool": "Show"}]}])",
     "field 'conditions[0].bool': 'Show' is a trigger parameter"},
    {"key of the wrong shape",
     R"("states": [{"name": "Show", "clip": {"curves": [{"property": "Transform.localScale",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [1, 1]}]}]}}])",
     "object 'states/Show': field 'clip.curves[0].keys[1].value': expected a list of 3 numbers"},
    {"unknown property",
     R"("states": [{"name": "Show", "clip": {"curves": [{"property": "Image.colour", "keys": [{"time": 0,)"
     R"( "value": 1}]}]}}])",
     "field 'clip.curves[0].property': unknown property 'Image.colour': neither registered ("},
    {"misspelt field", R"("states": [{"name": "Show", "clips": {}}])",
     "object 'states/Show': field 'clips': unknown field of a state (known: name, clip, speed)"},
    {"two states of one name", R"("states": [{"name": "Show"}, {"name": "Show"}])",
     "object 'states[1]': field 'name': a second state named 'Show'"},
    {"no state", R"("parameters": [])", "field 'states': a controller needs at least one state"},
    {"keys out of order",
     R"("states": [{"name": "A", "clip": {"curves": [{"property": "Probe.value",
        "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]}}])",
     "field 'clip.curves[0].keys[1].time': keys must be in time order; this one comes before the key at 1 s"},
    {"event after the end",
     R"("states": [{"name": "A", "clip": {"length": 0.5, "events": [{"time": 0.75, "function": "OnEnd"}]}}])",
     "object 'states/A': field 'clip.events[0].time': at 0.75 s, after the clip's end (length 0.5 s)"},
    {"transition taken every frame",
     R"("states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}])",
     "object 'transitions[0]': a transition without conditions needs an exitTime"},
    {"unknown parameter type",
     R"("parameters": [{"name": "speed", "type": "float"}], "states": [{"name": "A"}])",
     "object 'parameters/speed': field 'type': unknown parameter type 'float' (known: bool, trigger)"},
    {"missing default state", R"("defaultState": "Idle", "states": [{"name": "A"}])",
     "field 'defaultState': no state named 'Idle'"},
    {"clip path without asset", R"("states": [{"name": "A", "clip": "Anim/Nope"}])",
     "object 'states/A': field 'clip': no asset at resource path 'Anim/Nope'"},
    {"clip path to another kind of asset", R"("states": [{"name": "A", "clip": "Anim/Character"}])",
     "field 'clip': asset 'Anim/Character' is not an AnimationClip"},
    {"looping clip without length", R"("states": [{"name": "A", "clip": {"loop": true}}])",
     "field 'clip.loop': a looping clip needs a length above 0"},
    {"toSelf from a state",
     R"("states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "toSelf": true}])",
     "field 'toSelf': toSelf applies only to transitions from AnyState"},
    {"active flag that blends",
     R"("states": [{"name": "A", "clip": {"curves": [{"property": "SceneObject.active",
       "interpolation": "linear",
        "keys": [{"time": 0, "value": true}]}]}}])",
     "field 'clip.curves[0].interpolation': SceneObject.active is true or false and only steps"},
    {"component of a colour that is not one",
     R"("states": [{"name": "A", "clip": {"curves": [{"property": "Probe.tint", "component": "x",
        "keys": [{"time": 0, "value": 1}]}]}}])",
     "field 'clip.curves[0].component': Probe.tint has no component 'x' (r, g, b, a)"},
    {"reserved state name", R"("states": [{"name": "AnyState"}])", "'AnyState' is reserved"},
    {"misspelt top-level field", R"("states": [{"name": "A"}], "transition": [])",
     "field 'transition': unknown field of AnimatorController"},
};

TEST_F(ControllerFormatTest, MalformedControllerIsRefusedNamingFilePathAndField) {
    for (const Malformed& m : MALFORMED) {
        // The "no state" row, for example, becomes {"type": "AnimatorController", "parameters":
        // []}.
        std::string text = std::string(R"({"type": "AnimatorController", )") + m.json + "}";
        try {
            Controller(text, "Anim/bad.json");
            // ADD_FAILURE does not return as FAIL would, so the remaining rows are still tried.
            ADD_FAILURE() << m.what << ": loaded";
        } catch (const DataError& e) {
            std::string message = e.what();
            // rfind with position 0 can match only at the very start, so this is a prefix test:
            // the file name must lead the message.
            EXPECT_EQ(message.rfind("Anim/bad.json: ", 0), 0u) << m.what << ": " << message;
            EXPECT_NE(message.find(m.message), std::string::npos)
                << m.what << ":\n  " << message << "\nlacks:\n  " << m.message;
        }
    }
}

TEST_F(ControllerFormatTest, WrittenControllerReadsBackTheSame) {
    auto original = Resources::Load<AnimatorController>("Anim/Character");
    ASSERT_TRUE(original);
    const TypeInfo* type = TypeRegistry::Get().Find("AnimatorController");
    // Builds the document from the registered field list, so a field registered later is covered
    // without touching this test. The "type" entry is added by hand, because LoadAsset gets no
    // other hint of the class to make.
    auto write = [type](const AnimatorController& c) {
        Json doc = {{"type", "AnimatorController"}};
        for (const FieldInfo& f : type->fields) doc[f.name] = f.write(&c);
        return doc;
    };
    Json written = write(*original);
    // A clip that came from a path is written as that path again, not spelled out with its curves.
    EXPECT_EQ(written["states"][0]["clip"], "Anim/Step");
    auto again = std::dynamic_pointer_cast<AnimatorController>(DataLoader::LoadAsset(written, "again.json"));
    ASSERT_TRUE(again);
    // Compares JSON with JSON, so controllers need no equality of their own; a value lost or
    // changed in reading shows up as a difference.
    EXPECT_EQ(write(*again), written);
}

}  // namespace
}  // namespace engine::test
