// The minimap's data for a front end: where it looks, which marks it shows
// and where, whether it draws, and the city underneath.
#include <gtest/gtest.h>

#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/minimap/MiniMapView.h"
#include "platform/ui/Canvas.h"
#include "support/Harness.h"

namespace ct {
namespace {

// The tests load one small city and ask the map view for its data, with no picture drawn. The view
// follows the car and turns marker positions into map coordinates relative to where the car is and
// faces, while its canvas and its own switch decide whether it draws. The colliders give the
// footprints: Block is solid and Zone is a trigger, so just one of them may appear. Far lies well
// outside the 160-wide view.
constexpr const char* kMap = R"({"objects":[
  {"name":"Block","position":[30,5,10],"components":[{"type":"BoxCollider","size":[10,10,20]}]},
  {"name":"Zone","position":[0,1,0],"components":[{"type":"BoxCollider","size":[90,2,90],"isTrigger":true}]},
  {"name":"Car","position":[0,0,0]},
  {"name":"Hospital","position":[0,0,40],"components":[{"type":"MiniMapMarker","label":"Hospital","color":"#ff0000"}]},
  {"name":"Garage","position":[40,0,0],"components":[{"type":"MiniMapMarker","icon":"flag"}]},
  {"name":"Far","position":[0,0,-500],"components":[{"type":"MiniMapMarker"}]},
  {"name":"MiniMapObj","components":[{"type":"Canvas"}],"children":[{"name":"Map"}]},
  {"name":"MiniMapcs","components":[{"type":"MiniMapView","target":"/Car","display":"/MiniMapObj/Map","viewSize":160}]}]})";

// The match is on the object's name, not the marker's label text. The result points into the list
// passed in, so it must not be used after that list is reassigned.
const MiniMapView::Marker* Find(const std::vector<MiniMapView::Marker>& list, const std::string& label) {
    for (auto& m : list)
        if (m.source->gameObject().name() == label) return &m;
    return nullptr;
}

TEST(MiniMap, MarkersInViewTurnWithTheTarget) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kMap));
    h.frame();
    auto* view = h.get<MiniMapView>("/MiniMapcs");
    auto marks = view->Markers();
    // Far is counted too: a marker out of view stays in the list with inView false.
    ASSERT_EQ(marks.size(), 3u);
    const auto* hospital = Find(marks, "Hospital");
    ASSERT_NE(hospital, nullptr);
    EXPECT_NEAR(hospital->map.x, 0.0f, 1e-5f);
    // Half the view, 80, maps to 1, so 40 ahead gives 40 / 80 = 0.5.
    EXPECT_NEAR(hospital->map.y, 0.5f, 1e-5f) << "40 ahead on a 160 view";
    EXPECT_TRUE(hospital->inView);
    EXPECT_EQ(hospital->label, "Hospital");
    EXPECT_EQ(hospital->color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(Find(marks, "Far")->inView);

    // The car turns right: the garage on its right is now straight ahead.
    h.find("/Car")->transform().SetEulerAngles({0, 90, 0});
    h.frame();
    // After a yaw of 90 degrees the car faces +x. The garage at x = 40 moves to 0.5 ahead, and the
    // hospital at z = 40 is now on the left, at -0.5.
    marks = view->Markers();
    EXPECT_NEAR(Find(marks, "Garage")->map.x, 0.0f, 1e-4f);
    EXPECT_NEAR(Find(marks, "Garage")->map.y, 0.5f, 1e-4f);
    EXPECT_NEAR(Find(marks, "Hospital")->map.x, -0.5f, 1e-4f);
}

TEST(MiniMap, HiddenMarkersAndObjectsDropOut) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kMap));
    h.get<MiniMapMarker>("/Hospital")->Hide();
    h.find("/Garage")->SetActive(false);
    auto marks = h.get<MiniMapView>("/MiniMapcs")->Markers();
    // Far is what remains: Hospital is hidden through its marker and Garage through its inactive
    // object.
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].source->gameObject().name(), "Far");
    h.get<MiniMapMarker>("/Hospital")->Show();
    // Show brings back Hospital alone, since Garage's object is still inactive.
    EXPECT_EQ(h.get<MiniMapView>("/MiniMapcs")->Markers().size(), 2u);
}

TEST(MiniMap, DrawsWhileItsCanvasIsOnAndFollowsANewTarget) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kMap));
    auto* view = h.get<MiniMapView>("/MiniMapcs");
    EXPECT_TRUE(view->isDrawing());
    EXPECT_EQ(MiniMapView::Main(), view);
    h.get<Canvas>("/MiniMapObj")->SetEnabled(false);  // how the city switches it off
    EXPECT_FALSE(view->isDrawing());
    EXPECT_EQ(MiniMapView::Main(), nullptr);
    h.get<Canvas>("/MiniMapObj")->SetEnabled(true);
    // The canvas is on again here, so this shows that the view's own switch stops drawing by
    // itself.
    view->SetDrawing(false);
    EXPECT_FALSE(view->isDrawing());
    view->SetDrawing(true);

    view->SetTarget(h.find("/Garage"));
    h.frame();
    EXPECT_EQ(view->center(), (Vec3{40, 0, 0}));
}

TEST(MiniMap, TheCityUnderneathIsItsStaticSolids) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kMap));
    auto* view = h.get<MiniMapView>("/MiniMapcs");
    auto feet = view->StaticFootprints();
    ASSERT_EQ(feet.size(), 1u) << "volumes are not drawn";
    // The ground plane is x and z, so position (30, 5, 10) becomes (30, 10). Half of size 10 by 20
    // is (5, 10), and the top is 5 + 10 / 2 = 10.
    EXPECT_EQ(feet[0].center, (Vec2{30, 10}));
    EXPECT_EQ(feet[0].halfSize, (Vec2{5, 10}));
    EXPECT_NEAR(feet[0].top, 10.0f, 1e-4f);
    Rect r = view->WorldExtent();
    // The rectangle starts at its lowest corner, 30 - 5 = 25 and 10 - 10 = 0, and runs the full 10
    // by 20 from there.
    EXPECT_NEAR(r.x, 25.0f, 0.05f);
    EXPECT_NEAR(r.y, 0.0f, 0.05f);
    EXPECT_NEAR(r.w, 10.0f, 0.1f);
    EXPECT_NEAR(r.h, 20.0f, 0.1f);
}

}  // namespace
}  // namespace ct
