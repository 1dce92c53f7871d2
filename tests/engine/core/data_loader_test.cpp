/*
 * Loads scenes and data assets from JSON and checks both the objects that result and the words of
 * each refusal. Scene text goes through LoadText, which can take either of two routes: parse the
 * whole document and then build, or build object by object from the text. The tests run both
 * routes on the same text and hold them to the same outcome. The remaining tests use the shared
 * resource cache, streaming paths and the type registry directly.
 */
#include <gtest/gtest.h>

#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "test_types.h"

namespace engine::test {
namespace {

// A scene file is read as one document, or object by object as files are loaded; both must
// load the same and refuse with the same words.
enum class Reading { WholeDocument, ObjectByObject };

class DataFormatTest : public EngineTest {
protected:
    // Loads scene JSON text; returns the DataError message, or "" when it loaded.
    std::string LoadText(const std::string& text, Reading reading = Reading::WholeDocument) {
        // Each call adds a scene and leaves it loaded, even after a refusal, so a test that looks
        // at SceneAt(0) sees the first one made since the last UnloadAll.
        Scene* scene = SceneManager::Get().CreateScene("T");
        try {
            if (reading == Reading::ObjectByObject) {
                DataLoader::LoadSceneText(text, "t.json", *scene);
            } else {
                // ParseText stays inside the try, so syntax errors come back as a message just as
                // faults in the objects do.
                DataLoader::LoadSceneData(DataLoader::ParseText(text, "t.json"), "t.json", *scene);
            }
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

// One refused text; `what` only labels a failure in the test's output.
struct ErrorCase {
    const char* what;
    const char* text;
    const char* expected;  // part of the message
};

TEST_F(DataFormatTest, ErrorsNameFileObjectPathAndField) {
    // The 5000 brackets are never closed, so the depth limit has to stop the reading before the
    // end of the text is reached. The string must outlive the table, which keeps only its c_str().
    const std::string deep = R"({"objects":[{"name":"A","position":)" + std::string(5000, '[');
    // Columns count from 1 and point at the offending character: in the trailing comma row, 12
    // characters open the list, 12 make the object, the comma is 25 and the ']' is 26. Range
    // faults differ by stage: 1e400 overflows a double and fails in the parser, while 1e300 fits a
    // double and fails only when stored in a float. 4294967296 is 2^32, which would wrap to 0 in a
    // 32-bit int.
    const ErrorCase cases[] = {
        {"unknown type", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "t.json: object 'A': field 'components': unknown component type 'Nope'"},
        {"unknown field",
         R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Test.Recorder",)"
         R"("speed":1}]}]}]})",
         "t.json: object 'A/B': field 'Test.Recorder.speed': unknown field of Test.Recorder"},
        {"unknown object key", R"({"objects":[{"name":"A","colour":1}]})",
         "t.json: object 'A': field 'colour': unknown field"},
        {"wrong value type",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Recorder","value":"x"}]}]})",
         "field 'Test.Recorder.value': expected a whole number"},
        {"bad reference",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Linker","target":"A/Missing"}]}]})",
         "t.json: object 'A': field 'Test.Linker.target': no object at path 'A/Missing'"},
        {"reference to wrong kind",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Linker","knob":"A"}]}]})",
         "object 'A' has no Test.Recorder component"},
        {"bad vector", R"({"objects":[{"name":"A","position":[1,2]}]})",
         "field 'position': expected a list of 3 numbers"},
        {"bad enum name",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Linker","layerKind":"HUGE"}]}]})",
         "unknown value \"HUGE\""},
        {"missing template", R"({"objects":[{"template":"Parts/None","name":"X"}]})",
         "no template at resource path 'Parts/None'"},
        {"bad override path",
         R"({"objects":[{"template":"Parts/Widget","overrides":{"Nope":{"active":false}}}]})",
         "the template has no object at 'Nope'"},
        {"unknown layer", R"({"objects":[{"name":"A","layer":"Nowhere"}]})", "unknown layer \"Nowhere\""},
        {"nameless object", R"({"objects":[{"components":[]}]})", "every object needs a name"},
        {"not a scene", R"({"things":[]})", "a scene file is {\"objects\": [...]}"},
        {"syntax", "{\"objects\": [\n  {\"name\": \"A\",, }\n]}", "t.json: line 2, column 16: syntax error"},
        {"number out of range", R"({"objects":[{"name":"A","position":[1e400,0,0]}]})",
         "t.json: number overflow parsing '1e400'"},
        {"override keys naming one object",
         R"({"objects":[{"template":"Parts/Widget",
             "overrides":{"Knob":{"active":false},"./Knob":{"active":true}}}]})",
         "'Knob' and './Knob' name the same object"},
        {"root named twice",
         R"({"objects":[{"template":"Parts/Widget", "overrides":{
             "":{"Test.Linker":{"points":[[1,2,3]], "knob":"Knob"}},
             ".":{"Test.Linker":{"points":[[1,2,3],[4,5,6]], "knob":"Knob"}}}}]})",
         "'.' and '' name the same object"},
        {"whole number out of range", R"({"objects":[{"name":"A","layer":1e300}]})",
         "field 'layer': whole number out of range"},
        {"int field out of range",
         R"({"objects":[{"name":"A","components":[{"type":"Test.Recorder","value":4294967296}]}]})",
         "whole number out of range"},
        {"float out of range", R"({"objects":[{"name":"A","position":[1e300,0,0]}]})", "number out of range"},
        {"nested too deep", deep.c_str(), "t.json: nested deeper than 128 levels"},
        {"a later syntax error before an earlier object's fault",
         "{\"objects\": [{\"name\": \"A\", \"colour\": 1},\n  {\"name\": \"B\",, }]}",
         "t.json: line 2, column 16: syntax error"},
        {"a later syntax error before an earlier bad reference",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Test.Linker\", \"target\": \"Z\"}]},"
         "\n  {\"name\": \"B\"]}",
         "t.json: line 2, column 15: syntax error"},
        {"a field of a scene after its objects", R"({"objects":[], "extra":1})",
         "t.json: field 'extra': unknown field of a scene"},
        {"objects given twice",
         R"({"objects":[{"name":"A","colour":1}], "objects":[{"name":"B","colour":1}]})",
         "t.json: object 'B': field 'colour': unknown field"},
        {"a trailing comma", R"({"objects":[{"name":"A"},]})", "t.json: line 1, column 26: syntax error"},
        {"a comment left open", R"({"objects":[{"name":"A"}]} /* )",
         "t.json: line 1, column 31: syntax error"},
        {"text after the scene", R"({"objects":[{"name":"A"}]} [])",
         "t.json: line 1, column 28: syntax error"},
        {"unbalanced brackets in an object", R"({"objects":[{"name":"A","position":[1,2,3}]})",
         "t.json: line 1, column 42: syntax error"},
    };
    // Several rows fix which fault wins. A syntax error anywhere beats a fault in an earlier
    // object, so the object-by-object route may not report the first bad object before the rest of
    // the text is known to parse. With "objects" given twice the last list counts, hence the
    // complaint about 'B' and not 'A'.
    for (const auto& c : cases) {
        std::string message = LoadText(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
        // The whole-document message is the reference; the other route must match it entirely, not
        // just contain the expected part.
        EXPECT_EQ(LoadText(c.text, Reading::ObjectByObject), message) << c.what;
    }
    EXPECT_EQ(SceneManager::Get().SceneAt(0)->RootCount(), 0u) << "refused files leave nothing behind";
    EXPECT_TRUE(Journal().empty());
}

TEST_F(DataFormatTest, AnAssetThatNamesItselfIsRefusedAndOverlongPathsAreMissing) {
    ResourceCache& cache = Engine::Get().Resources();
    try {
        cache.Load("Parts/Loop");
        ADD_FAILURE() << "a self-referring asset loaded";
    } catch (const DataError& e) {
        // The message spells out the chain of references, here a single step from the asset back
        // to itself.
        EXPECT_NE(std::string(e.what()).find("'Parts/Loop' -> 'Parts/Loop': an asset that refers to itself"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_NE(cache.Load("Parts/Widget"), nullptr) << "the cache still works after the refusal";
    // 300 characters is longer than common file systems allow for one name, so the lookup may fail
    // with an error other than "not found"; the result must still be null and not an exception.
    EXPECT_EQ(cache.Load("Parts/" + std::string(300, 'a')), nullptr);
    EXPECT_TRUE(Resources::StreamingFile("../../../../etc/passwd").empty());
    // One step down and two up ends above the starting folder, so checking only the start of the
    // path for '..' would not catch it.
    EXPECT_TRUE(Resources::StreamingFile("Localizations/../../x.txt").empty());
    // An ordinary path still resolves, which shows that the empty results above are refusals and
    // not a general failure.
    EXPECT_FALSE(Resources::StreamingFile("Bundles/Demo/bundle.json").empty());
}

TEST_F(DataFormatTest, FieldsOfEveryKindAndCommentsLoad) {
    // Brackets, commas and quotes in names and comments neither nest nor end an object.
    const std::string brackets = std::string(200, '[') + "\\\"]," + std::string(200, '{');
    // The first object's name holds 400 opening brackets, well over the limit of 128 levels, so
    // counting any of them as nesting would refuse the file. In the JSON the quote is escaped with
    // a backslash; the loaded name has the quote alone, as the comparison below expects.
    const std::string text = R"({
      // comments are allowed [[[[
      /* [[[[ */
      "objects": [{ "name": ")" +
                             brackets +
                             R"(" } // ], {
        , { "name": "A", "tag": "Player", "layer": "Water", "rotation": [0, 90, 0], "active": true,
        "components": [{ "type": "Test.Linker", "points": [[1,2,3],[4,5,6]], "rotation": [0, 0, 90],
                         "layerKind": "LARGE", "target": "B/C" }] }, /* ]} */
        { "name": "B", "children": [{ "name": "C" }] }]
    } // the end )";
    for (Reading reading : {Reading::WholeDocument, Reading::ObjectByObject}) {
        ASSERT_EQ(LoadText(text, reading), "");
        std::vector<SceneObject*> roots = SceneManager::Get().SceneAt(0)->RootObjects();
        // The bracket-named object, A and B; C is a child and does not count as a root.
        ASSERT_EQ(roots.size(), 3u);
        EXPECT_EQ(roots[0]->Name(), std::string(200, '[') + "\"]," + std::string(200, '{'));
        SceneObject* a = SceneObject::Find("A");
        ASSERT_TRUE(a);
        EXPECT_EQ(a->Tag(), "Player");
        EXPECT_EQ(a->Layer(), 4);
        EXPECT_NEAR(a->GetTransform().EulerAngles().y, 90, 1e-3);
        auto* linker = a->GetComponent<Linker>();
        EXPECT_EQ(linker->points.size(), 2u);
        EXPECT_EQ(linker->points[1], (Vec3{4, 5, 6}));
        EXPECT_EQ(linker->kind, Linker::Kind::LARGE);
        // A's component refers to B/C, which comes later in the file, so references can be
        // resolved only once the later objects exist.
        EXPECT_EQ(linker->target.Get(), SceneObject::Find("B/C"));
        // Without this the second reading would find the first reading's scene at index 0, and
        // Find could return its objects.
        SceneManager::Get().UnloadAll();
    }
}

TEST_F(DataFormatTest, DataAssetsWithRecordsAssetsAndColours) {
    auto settings = Resources::Load<Settings>("Parts/Settings");
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->speed, 2.5f);
    EXPECT_EQ(settings->names, (std::vector<std::string>{"a", "b"}));
    // Colour channels are 8-bit values scaled to 0..1: 128 / 255 is about 0.502.
    EXPECT_NEAR(settings->color.g, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(settings->limits.high, 9);
    // Compares pointers: the asset's reference and a direct load must yield the same cached
    // template, not two equal copies.
    EXPECT_EQ(settings->widget, Resources::Load<Template>("Parts/Widget"));
}

TEST_F(DataFormatTest, MethodsAreCallableByName) {
    SceneObject* o = SceneObject::Create("M");
    auto* linker = o->AddComponent<Linker>();
    auto& registry = TypeRegistry::Get();
    EXPECT_TRUE(registry.Invoke(*linker, "Bump"));
    EXPECT_TRUE(registry.Invoke(*linker, "Add", 4));
    EXPECT_TRUE(registry.Invoke(*linker, "SetName", std::string("hi")));
    // An unknown name is reported by the return value, with no exception.
    EXPECT_FALSE(registry.Invoke(*linker, "Missing"));
    // Add accounts for 4 and Bump for the remaining 1, so both calls reached this component.
    EXPECT_EQ(linker->bumps, 5);
    EXPECT_EQ(linker->label, "hi");
}

}  // namespace
}  // namespace engine::test
