// What the 3D view is made of, checked without a GPU: shapes, the material
// each part shows, and how draw items become batches.
#include <gtest/gtest.h>

#include "platform/render/BatchBuilder.h"
#include "platform/render/FigureMesh.h"
#include "platform/render/MaterialPicker.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ShapeCatalog.h"
#include "platform/render/VehicleMesh.h"

namespace ct {
namespace {

TEST(MeshBuilder, EveryShapeFitsTheUnitCubeAndFacesOutwards) {
    // An ASSERT in here leaves only the lambda, so one bad part ends its own check and the loop
    // below goes on to the others. The bounds allow a little more than the half unit from the
    // centre to a cube's side.
    const auto checkPart = [](const std::string& name, const MeshData& m) {
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (const MeshVertex& v : m.vertices) {
            EXPECT_LE(std::fabs(v.px), 0.53f);
            EXPECT_LE(std::fabs(v.py), 0.53f);
            EXPECT_LE(std::fabs(v.pz), 0.54f);
        }
        // The shapes are convex around their centre (the compound bodies
        // piece by piece), so each face's winding normal points away from
        // it — the renderer culls by that winding.
        if (name == "car" || name == "van" || name == "plane" || VehicleMesh::Known(name)) return;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            auto P = [&](size_t k) {
                const MeshVertex& v = m.vertices[m.indices[i + k]];
                return Vec3{v.px, v.py, v.pz};
            };
            Vec3 n = Cross(P(1) - P(0), P(2) - P(0));
            Vec3 mid = (P(0) + P(1) + P(2)) / 3.0f;
            // The sign test only tells outwards from inwards when measured from a point inside the
            // shape, so the ramp gets a point of its own, lower and further along +Z than the
            // origin.
            Vec3 centre = name == "ramp" ? Vec3{0, -0.2f, 0.2f} : Vec3{};
            // The normal is not scaled to unit length, so a triangle without area gives zero and
            // passes; the small negative limit absorbs rounding.
            EXPECT_GE(Dot(n, mid - centre), -1e-6f) << "triangle " << i / 3;
        }
    };
    for (const std::string& name : MeshBuilder::ShapeNames()) {
        if (FigureMesh::Known(name)) continue;  // hung from their pivots: FigureMeshTest
        const std::vector<MeshPart> parts = MeshBuilder::Build(name);
        for (size_t p = 0; p < parts.size(); ++p) {
            SCOPED_TRACE(name + " part " + std::to_string(p));
            checkPart(name, parts[p].data);
        }
    }
    EXPECT_FALSE(MeshBuilder::Known("spaceship"));
    // An unknown name still builds something: as many parts as the box has.
    EXPECT_EQ(MeshBuilder::Build("spaceship").size(), MeshBuilder::Build("box").size());
}

TEST(MaterialPicker, BodyShowsThePaintSlotAndPartsTheirKind) {
    const Material trim{"Trim", {0.1f, 0.1f, 0.1f, 1}, MaterialKind::Plain};
    const Material paint{"Red", {0.8f, 0.1f, 0.1f, 1}, MaterialKind::Paint};
    const Material glass{"Glass", {0.2f, 0.3f, 0.4f, 0.5f}, MaterialKind::Glass};
    const Material lamp{"Lamp", {1, 1, 0.8f, 1}, MaterialKind::Light};
    // One row is a part's material slots, the role of the part and the name of the material it
    // must show. Slot order matters only between materials that suit the role equally; the "stock"
    // names stand for built-in materials used when the list has nothing fitting.
    struct Case {
        std::vector<Material> list;
        PartRole role;
        std::string expect;
    };
    const Case cases[] = {
        {{trim, paint, glass}, PartRole::Body, "Red"},  // paint in slot 1
        {{glass, lamp, trim}, PartRole::Body, "Trim"},  // no paint: first plain surface
        {{glass}, PartRole::Body, "Glass"},             // only glass: a glass box
        {{trim, paint, glass}, PartRole::Glass, "Glass"},
        {{paint}, PartRole::Glass, "stock glass"},
        {{paint, lamp}, PartRole::HeadLight, "Lamp"},
        {{trim}, PartRole::Rim, "stock rim"},
        {{trim, paint}, PartRole::Rim, "Red"},
        {{}, PartRole::Body, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(MaterialPicker::Pick(cases[i].list, cases[i].role).name, cases[i].expect) << "row " << i;
    // These two differ both in kind and in alpha, so this pair does not show which of them
    // decides.
    EXPECT_TRUE(MaterialPicker::Transparent(glass));
    EXPECT_FALSE(MaterialPicker::Transparent(paint));
}

DrawItem Item(int part, Vec3 at, float radius, bool transparent = false) {
    DrawItem d;
    d.part = part;
    d.centre = at;
    d.radius = radius;
    d.transparent = transparent;
    // The tag travels with the instance data, so a test can tell which items ended up in a batch
    // and in what order. Items in one test therefore need different z values wherever they are to
    // be told apart.
    d.data.params[1] = at.z;  // tag each item by its distance
    return d;
}

TEST(BatchBuilder, CullsSortsAndPicksCoarseParts) {
    // Camera at the origin looking along +Z, 90 degrees wide.
    Mat4 viewProj = Mat4::Perspective(90, 1, 0.3f, 1000) * Mat4::View({}, Quat::Identity());
    Frustum view(viewProj);
    // Indexed by part number: part 1 has part 3 as its coarse form, and -1 means a part has none.
    std::vector<int> lod = {-1, 3, -1, -1};
    std::vector<DrawItem> items = {
        Item(0, {0, 0, 50}, 1),      Item(0, {0, 0, 10}, 1),       Item(0, {0, 0, -20}, 1),  // behind: culled
        Item(0, {0, 0, 600}, 1),                                                             // past the fog
        Item(1, {0, 0, 8}, 4),       Item(1, {0, 0, 150}, 4),                                // near: fine, far: coarse
        Item(0, {0, 0, 900}, 0.5f),                                                          // a speck: dropped
        Item(2, {0, 0, 5}, 1, true), Item(2, {0, 0, 40}, 1, true),
    };
    BatchBuilder b;
    // Half the height over the tangent of half the angle: 360 / tan 45 = 360. A radius of 4 thus
    // spans 180 pixels at distance 8 but 9.6 at 150, which is why only the far one is drawn
    // coarse.
    const float pixelsPerUnit = 360;  // 720 px tall view, 90 degrees
    // The view reaches to 1000, so the items at 600 and 900 lie inside the frustum; 500 is the
    // distance limit given here.
    b.Build(items, view, {}, {0, 0, 1}, 500, pixelsPerUnit, &lod);
    std::vector<std::pair<int, std::vector<float>>> got;
    for (const Batch& batch : b.batches()) {
        std::vector<float> depths;
        // A batch is a run of neighbours in the shared instance array, starting at its first
        // index.
        for (size_t i = 0; i < batch.count; ++i) depths.push_back(b.instances()[batch.first + i].params[1]);
        got.emplace_back(batch.part, depths);
        EXPECT_EQ(batch.transparent, batch.part == 2) << "part " << batch.part;
    }
    // Compared as a list, so the order of the batches counts too: the transparent one has to come
    // after the opaque ones, or what lies behind the glass would be missing from the blend.
    const std::vector<std::pair<int, std::vector<float>>> expected = {
        {0, {10, 50}},  // opaque, front to back
        {1, {8}},
        {3, {150}},    // the far one drawn coarse
        {2, {40, 5}},  // transparent, back to front
    };
    EXPECT_EQ(got, expected);
}

TEST(BatchBuilder, BatchesComeKindByKindSoEachProgramIsSetOnce) {
    Frustum view(Mat4::Perspective(90, 1, 0.3f, 1000) * Mat4::View({}, Quat::Identity()));
    // (part, kind) of each item, in the order they come.
    const std::vector<std::pair<int, int>> given = {{0, 7}, {1, 0}, {5, 7}, {0, 0}, {3, 2}, {1, 7}};
    std::vector<DrawItem> items;
    for (auto [part, kind] : given) {
        // The same place for all, so depth cannot influence the order. Parts 0 and 1 each come
        // with two kinds and must split into two batches.
        items.push_back(Item(part, {0, 0, 10}, 1));
        items.back().data.params[0] = static_cast<float>(kind);
    }
    BatchBuilder b;
    b.Build(items, view, {}, {0, 0, 1}, 500);
    std::vector<std::pair<int, int>> got;
    for (const Batch& batch : b.batches()) got.emplace_back(batch.kind, batch.part);
    // Pairs here are (kind, part), the reverse of the input: sorted by kind first, then by part.
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {0, 1}, {2, 3}, {7, 0}, {7, 1}, {7, 5}};
    EXPECT_EQ(got, expected);
}

TEST(BatchBuilder, ShadowCastersAreTheOpaqueCastingItemsInTheLightsViewThatMoveOrStay) {
    // The sun straight overhead, a 100 m square round the origin.
    const Mat4 light = Mat4::Orthographic(-50, 50, -50, 50, 0, 200) *
                       Mat4::View({0, 100, 0}, Quat::LookRotation({0, -1, 0}, Vec3::Forward()));
    // The z values are again tags, here 1 to 8 in a plane seen from above, so they say nothing
    // about distance from the light.
    DrawItem noShadow = Item(0, {0, 0, 3}, 1);
    noShadow.castsShadow = false;
    DrawItem car = Item(1, {5, 0, 7}, 2), carOutside = Item(1, {300, 0, 8}, 2);
    car.moving = carOutside.moving = true;
    const std::vector<DrawItem> items = {
        Item(0, {0, 0, 1}, 1),
        Item(1, {10, 0, 2}, 1),
        Item(0, {-40, 5, 4}, 2),  // cast
        noShadow,
        Item(1, {0, 0, 5}, 1, true),  // no shadow, see-through
        Item(0, {300, 0, 6}, 2),      // outside the square
        car,
        carOutside,
    };
    // Both passes get the same list and must divide it between them: the car tagged 7 appears only
    // in the moving pass, items 1, 2 and 4 only in the still one. Tags 3, 5, 6 and 8 belong in
    // neither.
    for (bool moving : {false, true}) {
        SCOPED_TRACE(moving ? "moving" : "still");
        BatchBuilder b;
        b.BuildCasters(items, Frustum(light), moving);
        std::vector<std::pair<int, std::vector<float>>> got;
        for (const Batch& batch : b.batches()) {
            EXPECT_FALSE(batch.transparent);
            std::vector<float> tags;
            for (size_t i = 0; i < batch.count; ++i) tags.push_back(b.instances()[batch.first + i].params[1]);
            got.emplace_back(batch.part, tags);
        }
        const std::vector<std::pair<int, std::vector<float>>> still = {{0, {1, 4}}, {1, {2}}}, moves = {{1, {7}}};
        EXPECT_EQ(got, moving ? moves : still);
    }
}

TEST(ShapeCatalog, CoarsePartsKeepTheirRole) {
    ShapeCatalog c;
    const ShapeCatalog::Shape& wheel = c.Find("wheel");
    for (const ShapeCatalog::PartRef& p : wheel.parts) {
        SCOPED_TRACE(testing::Message() << "part " << p.id);
        // The table is indexed by part id and holds the id of the coarse part, negative if there
        // is none.
        int coarse = c.lodParts()[static_cast<size_t>(p.id)];
        EXPECT_GE(coarse, 0);
        // EXPECT does not stop the test, so without this a negative id would be used as an index
        // below.
        if (coarse < 0) continue;
        EXPECT_EQ(c.parts()[static_cast<size_t>(coarse)].role, p.role);
        EXPECT_LT(c.parts()[static_cast<size_t>(coarse)].data.indices.size(),
                  c.parts()[static_cast<size_t>(p.id)].data.indices.size());
    }
    // Starts as true so that the false below proves the call wrote it. Comparing addresses shows
    // that an unknown name gets the box's own entry and not a copy.
    bool known = true;
    EXPECT_EQ(&c.Find("hovercraft", &known), &c.Find("box"));
    EXPECT_FALSE(known);
}

}  // namespace
}  // namespace ct
