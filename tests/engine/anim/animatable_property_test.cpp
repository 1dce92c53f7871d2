// Properties made from registered component fields and setters, so modules that cannot depend on
// the animation module still have their components animated and tweened.
#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/anim/animatable_property.h"
#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/core/data_loader.h"
#include "engine/core/reflect.h"

namespace engine::test {
namespace {

// Has one field for each kind of value a curve may meet. `glow` is not registered itself and can
// be reached only through SetGlow.
class Gauge : public Component {
public:
    float level = 0;
    Color color = Color::White();
    std::vector<float> weights = {0, 0, 0};
    bool lit = false;
    std::string label;
    float glow = 0;
    void SetGlow(float value) { glow = value; }
};

class AnimatablePropertyTest : public AnimTest {
protected:
    // Runs after the AnimTest constructor, so the engine and the animation types are already
    // there. Gauge must be registered before a controller is loaded, since loading rejects
    // property names it cannot resolve.
    AnimatablePropertyTest() {
        Reflect<Gauge>("Gauge")
            .Field("level", &Gauge::level)
            .Field("color", &Gauge::color)
            .Field("weights", &Gauge::weights)
            .Field("lit", &Gauge::lit)
            .Field("label", &Gauge::label)
            .Method("SetGlow", &Gauge::SetGlow);
    }
};

TEST_F(AnimatablePropertyTest, RegisteredFieldsAndSettersAreAnimatableByName) {
    // The controller loads before any Gauge exists, so names are checked against the registered
    // type. The length of a list belongs to an instance, which is why weights[7] loads and is only
    // skipped when it is played.
    SceneObject* object = Animated("Meter", Controller(R"({
      "type": "AnimatorController",
      "states": [ { "name": "Fill", "clip": { "length": 1, "curves": [
        { "property": "Gauge.level", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 8 } ] },
        { "property": "Gauge.color", "component": "a", "keys": [ { "time": 0, "value": 1 }, { "time": 1,
          "value": 0 } ] },
        { "property": "Gauge.weights[1]", "keys": [ { "time": 0, "value": 0 }, { "time": 1,
          "value": 100 } ] },
        { "property": "Gauge.weights[7]", "keys": [ { "time": 0, "value": 5 } ] },
        { "property": "Gauge.lit", "keys": [ { "time": 0, "value": false }, { "time": 0.5,
          "value": true } ] },
        { "property": "Gauge.SetGlow", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 2 } ] }
      ] } } ]
    })"));
    Gauge* gauge = object->AddComponent<Gauge>();
    // The curve writes only alpha, so these distinct red, green and blue values would show a write
    // to the wrong channel.
    gauge->color = Color{0.2f, 0.4f, 0.6f, 1};
    // Six frames of 0.125 s reach 0.75 s: level is 8 * 0.75 = 6, alpha 1 - 0.75 = 0.25, weights[1]
    // 75 and glow 1.5. `lit` turned true at its 0.5 s key.
    Frames(6);
    EXPECT_FLOAT_EQ(gauge->level, 6.0f);
    EXPECT_EQ(gauge->color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(gauge->weights, (std::vector<float>{0, 75, 0}))
        << "an index past the list's end writes nothing";
    EXPECT_TRUE(gauge->lit);
    EXPECT_FLOAT_EQ(gauge->glow, 1.5f);

    Tween::Fade(*object, "Gauge.color", 1.0f, 0.25f);
    Tween::Property(*object, "Gauge.level", AnimValue::Of(-1.0f), 0.25f);
    // The Animator writes the same properties, so it is switched off to leave them to the tweens.
    // Two frames then cover their 0.25 s.
    object->GetComponent<Animator>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(gauge->color, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_FLOAT_EQ(gauge->level, -1.0f);
    // A tween needs a start value, and a setter offers no way to read one, so the tween returned
    // is not active.
    EXPECT_FALSE(Tween::Property(*object, "Gauge.SetGlow", AnimValue::Of(3.0f), 1.0f).IsActive())
        << "a setter cannot be tweened from its current value";
}

// Each curve must make the load itself fail with its own message: a string field, a component of a
// setter, a name never registered, one number for a whole colour, an index that is not a number,
// and an index on a field that is not a list.
TEST_F(AnimatablePropertyTest, FieldsACurveCannotWriteAreRefused) {
    const char* cases[][2] = {
        {R"({"property": "Gauge.label", "keys": [{"time": 0, "value": 1}]})",
         "unknown property 'Gauge.label'"},
        {R"({"property": "Gauge.SetGlow", "component": "x", "keys": [{"time": 0, "value": 1}]})",
         "Gauge.SetGlow is a setter and is written whole"},
        {R"({"property": "Gauge.nothing", "keys": [{"time": 0, "value": 1}]})",
         "unknown property 'Gauge.nothing'"},
        {R"({"property": "Gauge.color", "keys": [{"time": 0, "value": 1}]})",
         "expected a list of 3 to 4 numbers"},
        {R"({"property": "Gauge.weights[x]", "keys": [{"time": 0, "value": 1}]})",
         "unknown property 'Gauge.weights[x]'"},
        {R"({"property": "Gauge.level[0]", "keys": [{"time": 0, "value": 1}]})",
         "unknown property 'Gauge.level[0]'"},
    };
    for (const auto& [curve, message] : cases) {
        // Wraps the curve in the smallest controller that holds one: a single state whose clip has
        // a single curve.
        std::string json =
            std::string(R"({"type": "AnimatorController", "states": [{"name": "A", "clip": {"curves": [)") +
            curve + "]}}]}";
        try {
            Controller(json);
            // Reached only when the load did not throw, so a curve accepted by mistake fails the
            // test.
            ADD_FAILURE() << curve << " loaded";
        } catch (const DataError& e) {
            // Looks for the text anywhere in the message, which leaves room for details around it
            // such as the file name.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test
