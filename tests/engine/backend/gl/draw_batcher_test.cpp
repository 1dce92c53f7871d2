// Grouping a render list's draws into instanced calls.
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/gl/draw_batcher.h"
#include "engine/render/material.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Builds render lists by hand and checks how the batcher groups their draws into instanced
// batches. Add files a draw under the opaque or transparent list, and Build turns the whole list
// into batches, per-instance data and totals, which the tests then read. Opaque draws are grouped
// wherever they stand in the list, while transparent ones join only a direct neighbour. The list
// holds plain pointers to meshes, materials and textures, so these must stay alive and in place
// until the last Build that reads them.
class DrawBatcherTest : public ::testing::Test {
protected:
    void Add(const Mesh& mesh, const Material& material, float z = 0, const Texture* texture = nullptr) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.mainTexture = texture;
        item.world = Mat4::Translation({0, 0, z});
        // The queue is copied here and the list is chosen just below, so a material's blend and
        // queue must be set before it is added.
        item.queue = material.RenderQueue();
        (material.IsTransparent() ? list.transparent : list.opaque).push_back(item);
    }

    size_t BatchCount() {
        batcher.Build(list);
        return batcher.Batches().size();
    }

    RenderList list;
    DrawBatcher batcher;
    std::shared_ptr<Mesh> box = PrimitiveMesh::Create(PrimitiveType::Box);
    std::shared_ptr<Mesh> sphere = PrimitiveMesh::Create(PrimitiveType::Sphere);
};

TEST_F(DrawBatcherTest, EqualMeshAndMaterialShareOneCallWhateverTheOrder) {
    Material a("Standard"), b("Standard");
    b.SetFloat("_Amount", 0.5f);
    // The three kinds are interleaved so that no two neighbours match; merging neighbours alone
    // would give 12 batches instead of 3.
    for (int i = 0; i < 4; ++i) {
        Add(*box, a);
        Add(*sphere, a);
        Add(*box, b);
    }
    batcher.Build(list);
    ASSERT_EQ(batcher.Batches().size(), 3u);
    for (const DrawBatch& batch : batcher.Batches()) EXPECT_EQ(batch.instanceCount, 4u);
    EXPECT_EQ(batcher.Stats().instances, 12u);
    // Box is drawn four times with each of the two materials, hence 8, and sphere four times with
    // one.
    EXPECT_EQ(batcher.Stats().triangles, 8 * box->TriangleCount() + 4 * sphere->TriangleCount());
}

TEST_F(DrawBatcherTest, CopiesThatDifferOnlyInColourMergeAndKeepTheirTint) {
    Material red("Standard");
    red.SetColor(Material::COLOR, {1, 0, 0, 1});
    Material green = red;  // a renderer's own copy, recoloured
    green.SetColor(Material::COLOR, {0, 1, 0, 1});
    Add(*box, red, 1);
    Add(*box, green, 2);
    batcher.Build(list);
    ASSERT_EQ(batcher.Batches().size(), 1u);
    const auto& instances = batcher.Instances();
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0].tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(instances[1].tint, (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(instances[1].model[14], 2.0f);  // translation z, column-major
}

TEST_F(DrawBatcherTest, AnyOtherDifferenceSplits) {
    auto texture = std::make_shared<Texture>(2, 2);
    auto other = std::make_shared<Texture>(2, 2);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(Material&, const std::shared_ptr<Texture>&);
    };
    const Case cases[] = {
        {"shader", [](Material& m, const auto&) { m.SetShaderName("Unlit"); }},
        {"keyword", [](Material& m, const auto&) { m.EnableKeyword("ENABLE_DISSOLVE"); }},
        {"float", [](Material& m, const auto&) { m.SetFloat("_Amount", 0.25f); }},
        {"other colour", [](Material& m, const auto&) { m.SetColor("_EmissionColor", Color::White()); }},
        {"texture", [](Material& m, const auto& t) { m.SetTexture(Material::MAIN_TEXTURE, t); }},
        {"texture scale",
         [](Material& m, const auto&) {
             m.SetTextureScale(Material::MAIN_TEXTURE, {2, 2});
         }},
        {"double-sided", [](Material& m, const auto&) { m.SetDoubleSided(true); }},
        {"queue", [](Material& m, const auto&) { m.SetRenderQueue(2100); }},
    };
    for (const Case& c : cases) {
        // The list still points at the previous round's materials, which ended with that round, so
        // it is emptied before anything is built.
        list.Reset();
        Material base("Standard");
        base.SetTexture(Material::MAIN_TEXTURE, texture);
        // Copied after the texture is set, so the pair differs only by the change under test.
        Material changed = base;
        c.change(changed, other);
        Add(*box, base);
        Add(*box, changed);
        EXPECT_EQ(BatchCount(), 2u) << c.what;
    }
    list.Reset();
    Material m("Sprite");
    // Both draws use the very same material, so only the texture carried by the draw can split
    // them.
    Add(*box, m, 0, texture.get());
    Add(*box, m, 0, other.get());
    EXPECT_EQ(BatchCount(), 2u) << "sprite textures";
}

TEST_F(DrawBatcherTest, EditedMaterialsAreKeyedAfresh) {
    Material a("Standard"), b("Standard");
    b.SetFloat("_Amount", 1);
    Add(*box, a);
    Add(*box, b);
    EXPECT_EQ(BatchCount(), 2u);
    b.SetFloat("_Amount", 0);  // now equal to a in all but the set-ness of the value
    // Gives both materials an explicit 0, so the result does not hinge on whether an unset value
    // equals a set one. The list is not refilled: its items point at the edited materials, and a
    // key kept from the first build would still give 2.
    a.SetFloat("_Amount", 0);
    EXPECT_EQ(BatchCount(), 1u);
}

TEST_F(DrawBatcherTest, TransparentDrawsKeepTheirOrderAndMergeOnlyNeighbours) {
    Material glass("Unlit");
    glass.SetBlend(BlendMode::Alpha);
    Material smoke = glass;
    smoke.SetFloat("_Amount", 1);
    Add(*box, glass, 9);
    Add(*box, glass, 8);
    Add(*box, smoke, 7);
    Add(*box, glass, 6);
    batcher.Build(list);
    const auto& batches = batcher.Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].instanceCount, 2u);
    EXPECT_EQ(batches[1].material, &smoke);
    EXPECT_EQ(batches[2].material, &glass);
    EXPECT_TRUE(batches[2].transparent);
    // Instances follow drawing order across batches: two glass, one smoke, then the last glass at
    // index 3 with z = 6.
    EXPECT_FLOAT_EQ(batcher.Instances()[3].model[14], 6.0f);
}

TEST_F(DrawBatcherTest, ALevelOfThousandsOfRenderersDrawsInAFewCalls) {
    std::vector<std::shared_ptr<Mesh>> meshes = {box, sphere, PrimitiveMesh::Create(PrimitiveType::Cylinder)};
    std::vector<Material> materials;
    for (int i = 0; i < 8; ++i) {
        Material m("Standard");
        m.SetFloat("_Amount", static_cast<float>(i) / 8);
        materials.push_back(m);
    }
    // Materials are all in the vector by now; growing it after Add has taken addresses could leave
    // the list with dangling pointers. As 3 meshes and 8 materials share no common factor, the two
    // remainders run through all 24 pairs, so 2000 draws make 24 batches of 83 or 84 instances.
    for (int i = 0; i < 2000; ++i) {
        Material& own = materials[static_cast<size_t>(i) % materials.size()];
        Add(*meshes[static_cast<size_t>(i) % meshes.size()], own, static_cast<float>(i));
    }
    EXPECT_EQ(BatchCount(), meshes.size() * materials.size());
    EXPECT_EQ(batcher.Stats().instances, 2000u);
}

}  // namespace
}  // namespace engine
