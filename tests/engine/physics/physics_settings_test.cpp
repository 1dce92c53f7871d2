/*
 * Checks the physics settings in two ways: as the engine applied them from the test data, read
 * back through Physics and Layers, and as PhysicsSettings::Parse builds them from JSON text.
 * Parsing needs no file, as the name passed in serves the error messages.
 */
#include "engine/physics/physics_settings.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "physics_fixture.h"

namespace engine::test {
namespace {

class PhysicsSettingsTest : public PhysicsTest {};

TEST_F(PhysicsSettingsTest, TheTestAssetsSettingsApply) {
    int ghost = Layers::NameToLayer("Ghost");
    int debris = Layers::NameToLayer("Debris");
    int player = Layers::NameToLayer("Player");
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ghost, 0));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(player, debris));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, 0));
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -9.81f, 0}));
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
}

TEST_F(PhysicsSettingsTest, GoodFilesParse) {
    PhysicsSettings s = PhysicsSettings::Parse(
        Json::parse(R"({"gravity": [0, -20, 1], "ignoreCollisions": [["Water", "UI"], [9, 31]]})"), "p.json");
    EXPECT_EQ(s.gravity, (Vec3{0, -20, 1}));
    EXPECT_FALSE(s.matrix.Collide(4, 5));
    // Each pair is listed once but holds in both directions, while a layer named in a pair still
    // collides with itself.
    EXPECT_FALSE(s.matrix.Collide(5, 4));
    EXPECT_FALSE(s.matrix.Collide(31, 9));
    EXPECT_TRUE(s.matrix.Collide(4, 4));
    EXPECT_EQ(PhysicsSettings::Parse(Json::object(), "p.json").gravity, PhysicsSettings::DEFAULT_GRAVITY);
}

TEST_F(PhysicsSettingsTest, BadFilesNameTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each expected text gives the file, the path to the entry and the reason. Indices count from
    // 0, so [1][1] is the second name of the second pair.
    const Case cases[] = {
        {R"([1, 2])", "p.json: (top)"},
        {R"({"gravity": [0, -9.81]})", "p.json: gravity: expected [x, y, z]"},
        {R"({"gravity": [0, "down", 0]})", "p.json: gravity: expected three finite numbers"},
        {R"({"ignoreCollisions": {"Water": "UI"}})", "p.json: ignoreCollisions: expected a list"},
        {R"({"ignoreCollisions": [["Water"]]})", "p.json: ignoreCollisions[0]: expected [layer, layer]"},
        {R"({"ignoreCollisions": [["Water", "UI"], ["Water", "Lava"]]})",
         "p.json: ignoreCollisions[1][1]: no layer is named \"Lava\""},
        {R"({"ignoreCollisions": [[32, 0]]})", "p.json: ignoreCollisions[0][0]: layer number out of 0..31"},
        {R"({"ignoreCollisions": [[true, 0]]})", "p.json: ignoreCollisions[0][0]: expected a layer name"},
        {R"({"gravty": [0, -1, 0]})", "p.json: gravty: unknown setting"},
    };
    for (const Case& c : cases) {
        try {
            PhysicsSettings::Parse(Json::parse(c.text), "p.json");
            // Reached when Parse throws nothing. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine::test
