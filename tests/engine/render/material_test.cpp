/*
 * Checks materials from three sides: the values a material reports, the copies renderers make of
 * it, and what the data loader accepts. A getter answers from the value set on the material, else
 * from its shader's default, and changes raise a version number. A renderer makes its own copy
 * when GetMaterial is first called, so the tests compare pointers to tell sharing from copying.
 * The loading tests pass JSON text through LoadError and look at the message, or load assets
 * through Resources.
 */
#include <gtest/gtest.h>

#include "engine/core/data_loader.h"
#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_library.h"
#include "render_test.h"

namespace engine::test {
namespace {

class MaterialTest : public RenderTest {
protected:
    // The DataError message, or "" when the text loads.
    static std::string LoadError(const std::string& text) {
        // Only DataError is turned into text; another exception escapes and fails the calling
        // test. The asset itself is dropped, since callers look at the message. The name m.json
        // goes to both the parser and the loader, so an error from either can name the file.
        try {
            DataLoader::LoadAsset(DataLoader::ParseText(text, "m.json"), "m.json");
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(MaterialTest, GettersFallBackToTheShadersDefaults) {
    Material m("Toon");
    EXPECT_EQ(m.GetFloat("_Amount"), 0.0f);
    EXPECT_EQ(m.GetFloat("_ShadeThreshold"), 0.5f);
    EXPECT_EQ(m.GetColor("_Color"), Color::White());
    EXPECT_EQ(m.GetColor("_SColor"), (Color{0.6f, 0.6f, 0.7f, 1.0f}));
    EXPECT_TRUE(m.HasProperty("_SColor"));
    EXPECT_FALSE(m.HasProperty("_Nope"));
    // Any name may be set at run time (the shader ignores it); it is then reported back.
    m.SetFloat("_Nope", 3);
    EXPECT_TRUE(m.HasProperty("_Nope"));
    EXPECT_EQ(m.GetFloat("_Nope"), 3.0f);
    EXPECT_EQ(m.GetTextureScale("_MainTexture"), (Vec2{1, 1}));
    EXPECT_EQ(m.GetTexture("_MainTexture"), nullptr);
}

TEST_F(MaterialTest, EveryChangeBumpsTheVersion) {
    Material m;
    // Versions are compared as differences from this value, so the test does not depend on what
    // construction counted. Colour, texture scale and keyword add one each: v + 3.
    uint64_t v = m.Version();
    m.SetColor("_Color", Color::Black());
    m.SetTextureScale("_MainTex", {1, 4});
    m.EnableKeyword("ENABLE_DISSOLVE");
    EXPECT_EQ(m.Version(), v + 3);
    m.EnableKeyword("ENABLE_DISSOLVE");  // already on: nothing changed
    EXPECT_EQ(m.Version(), v + 3);
    m.DisableKeyword("ENABLE_DISSOLVE");
    EXPECT_FALSE(m.IsKeywordEnabled("ENABLE_DISSOLVE"));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vec2{1, 4}));
}

TEST_F(MaterialTest, OwnMaterialIsMadeOnFirstUseAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Standard");
    shared->name = "Red";
    shared->SetColor("_Color", {1, 0, 0, 1});
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);

    EXPECT_FALSE(ra->HasOwnMaterial());
    std::shared_ptr<Material> own = ra->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_TRUE(ra->HasOwnMaterial());
    EXPECT_EQ(own->name, "Red (Instance)");
    EXPECT_EQ(own->GetColor(), (Color{1, 0, 0, 1}));
    // The copy turns blue while the shared material stays red, which shows that the colour was
    // copied and not merely referred to.
    own->SetColor("_Color", {0, 0, 1, 1});
    EXPECT_EQ(ra->GetMaterial(), own);     // the same copy from then on
    EXPECT_EQ(ra->SharedMaterial(), own);  // and it is what the renderer draws
    EXPECT_EQ(shared->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(rb->SharedMaterial(), shared);

    ra->SetSharedMaterial(shared);  // back to sharing
    EXPECT_FALSE(ra->HasOwnMaterial());
    // Setting a shared material ended the ownership, so this call makes a second copy. The local
    // pointer still holds the first one, so the new copy cannot sit at its address and pass for
    // it.
    EXPECT_NE(ra->GetMaterial(), own);
}

TEST_F(MaterialTest, AnotherRenderersCopyIsSharedHere) {
    SceneObject* a = Make("A");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = Make("B")->AddComponent<MeshRenderer>();
    std::shared_ptr<Material> copyOfA = ra->GetMaterial();  // of the default material
    EXPECT_EQ(copyOfA->ShaderName(), "Standard");
    rb->SetSharedMaterial(copyOfA);
    // Owning is a matter between a renderer and its slot, not a mark on the material: a copy made
    // for A counts as shared in B, and B copies it again when asked.
    EXPECT_FALSE(rb->HasOwnMaterial());
    EXPECT_NE(rb->GetMaterial(), copyOfA);
}

TEST_F(MaterialTest, GetMaterialsCopiesEverySlot) {
    auto* r = Make("A")->AddComponent<MeshRenderer>();
    auto body = std::make_shared<Material>("Toon");
    auto head = std::make_shared<Material>("Toon");
    r->SetSharedMaterials({body, head});
    auto own = r->GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], body);
    EXPECT_NE(own[1], head);
    EXPECT_TRUE(r->HasOwnMaterial(1));
    EXPECT_EQ(r->GetMaterials(), own);
}

TEST_F(MaterialTest, MaterialFileSetsShaderPropertiesTexturesAndKeywords) {
    auto m = Resources::Load<Material>("Materials/Dissolve");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "Body");
    EXPECT_EQ(m->ShaderName(), "Toon");
    EXPECT_EQ(m->GetColor("_Color"), (Color{1, 128.0f / 255.0f, 0, 1}));
    EXPECT_EQ(m->GetColor("_SColor"), (Color{0.2f, 0.2f, 0.4f, 1}));
    EXPECT_EQ(m->GetFloat("_Amount"), 0.25f);
    EXPECT_TRUE(m->IsKeywordEnabled("ENABLE_DISSOLVE"));
    auto noise = Resources::Load<Texture>("Textures/Noise");
    // Pointers are compared, so both slots must hold the very texture that Resources hands out for
    // this path, not an equal one loaded again.
    EXPECT_EQ(m->GetTexture("_MainTexture"), noise);
    EXPECT_EQ(m->GetTexture("_DissolveTex"), noise);
    EXPECT_EQ(m->GetTextureScale("_MainTexture"), (Vec2{2, 3}));
    EXPECT_EQ(m->GetTextureOffset("_MainTexture"), (Vec2{0.5f, 0}));
    EXPECT_EQ(m->RenderQueue(), Material::QUEUE_OPAQUE);

    auto glass = Resources::Load<Material>("Materials/Glass");
    ASSERT_TRUE(glass);
    EXPECT_TRUE(glass->IsTransparent());
    EXPECT_EQ(glass->RenderQueue(), Material::QUEUE_TRANSPARENT);
}

TEST_F(MaterialTest, MalformedMaterialIsRefusedNamingFileFieldAndProblem) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text holds one mistake, and the expected part leads to it, often by a field path such
    // as floats._Amout. Texts without a shader are checked against Standard, and the third puts
    // its type last to show that key order does not matter.
    const Case cases[] = {
        {R"({"type":"Material","shader":"Shiny"})",
         "m.json: field 'shader': unknown shader 'Shiny' (known: Standard"},
        {R"({"type":"Material","shader":"Toon","floats":{"_Amout":1}})",
         "m.json: field 'floats._Amout': shader 'Toon' has no float property '_Amout' (it has"},
        {R"({"floats":{"_Color":1},"type":"Material"})",
         "field 'floats._Color': shader 'Standard' has no float property"},
        {R"({"type":"Material","colors":{"_Color":"red"}})", "field 'colors._Color': expected \"#RRGGBB\""},
        {R"({"type":"Material","floats":{"_EmissionColor":"x"}})",
         "field 'floats._EmissionColor': expected a number"},
        {R"({"type":"Material","textures":{"_MainTex":"Textures/Missing"}})",
         "field 'textures._MainTex': no asset at resource path 'Textures/Missing'"},
        {R"({"type":"Material","textures":{"_MainTex":{"texture":"Textures/Noise","tiling":[1,1]}}})",
         "unknown key 'tiling'"},
        {R"({"type":"Material","keywords":["ENABLE_DISOLVE"]})",
         "shader 'Standard' has no keyword 'ENABLE_DISOLVE'"},
        {R"({"type":"Material","blend":"Glass"})", "field 'blend': unknown value \"Glass\""},
        {R"({"type":"Material","renderQueue":9000})", "expected a queue in 0..5000"},
        {R"({"type":"Material","colour":[1,1,1]})", "field 'colour': unknown field of Material"},
    };
    for (const auto& c : cases) {
        std::string message = LoadError(c.text);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.text << "\n  got: " << message;
    }
    EXPECT_EQ(LoadError(R"({"type":"Material","shader":"Unlit","colors":{"_Color":"#00FF00"}})"), "");
}

TEST_F(MaterialTest, BrokenTextureInAMaterialNamesBothFiles) {
    // The failure happens while one asset loads another, so the message must carry the outer file
    // and field as well as the inner file and its problem.
    std::string message = LoadError(R"({"type":"Material","textures":{"_MainTex":"Textures/Broken"}})");
    EXPECT_NE(message.find("m.json: field 'textures._MainTex': asset 'Textures/Broken' cannot be loaded"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Broken.png: not a readable PNG image"), std::string::npos) << message;
}

TEST_F(MaterialTest, ShadersCanBeAddedByTheBackend) {
    ShaderProperty flow;
    flow.name = "_Flow";
    flow.floatDefault = 0.5f;
    ShaderInfo water;
    water.name = "Water";
    water.lit = true;
    water.properties = {flow};
    water.keywords = {"FOAM"};
    // Registering comes before the load, since the loader refuses a shader name it does not know.
    ShaderLibrary::Register(water);
    EXPECT_EQ(LoadError(R"({"type":"Material","shader":"Water","floats":{"_Flow":2},"keywords":["FOAM"]})"),
              "");
    Material m("Water");
    // The 2 in the loaded text belongs to that material alone; a new one starts from the
    // registered default.
    EXPECT_EQ(m.GetFloat("_Flow"), 0.5f);
}

}  // namespace
}  // namespace engine::test
