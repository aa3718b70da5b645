// One garage car's upgrade panel: level prices, stars and bars (the bar
// shows the level the stars show), purchases,
// the owned check, and the stored paint on the showroom body.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cars/CarProperties.h"
#include "platform/core/Log.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

// Stat fields in the component's order: wheels, engine, gear, handling,
// booster, brakes.
struct StatFields {
    const char* key;  // level key of car n, with {n}
    // The names of the component methods that PanelScene binds to the row's two buttons, buy to
    // Buy and select to Pick.
    const char* buy;
    const char* select;
    // This and the next three are field names of the component; PanelScene fills them with the
    // paths of the objects in the row.
    const char* bar;
    const char* stars;
    const char* box;
    const char* cost;
};
// The names are matched as text, so their uneven spelling has to stay as it is. Tests also pick
// rows by position, such as 2 for the gear and 5 for the brakes, so the order matters.
const std::array<StatFields, 6> kStats = {{
    {"WheelsValue", "AddWheelsValue", "TyresCostDisplay", "Tyres_Slider", "Tyres_Stars", "TyresCost",
     "GripValueCostText"},
    {"EngineValue", "AddEngineValue", "EngineValuesDisplay", "Engine_Slider", "Engine_Stars", "EngineValueCost",
     "EngineValueCostText"},
    {"GearValue", "AddGearValue", "GearCostDisplay", "Gear_Slider", "GearStars", "GearCost", "GearValueCostText"},
    {"HandleValue", "AddHandleValue", "HandlingCostDisplay", "Handling_Slider", "HandlingStars", "HandlingCost",
     "HandlingValueCostText"},
    {"BoosterValue", "AddBoostersValue", "BoosterCostDisplay", "Booster_Slider", "BoosterStars", "BoosterCost",
     "BoosterValueCostText"},
    {"BrakesValue", "AddBrakesValue", "BrakesCostDisplay", "Brakes_Slider", "Brakes_stars", "BrakesCost",
     "BrakesValueCostText"},
}};

// The store key of a level: car 2 with the gear row gives Car2GearValue.
std::string Key(int n, const StatFields& s) { return "Car" + std::to_string(n) + s.key; }

// A panel for car n: per stat a row with five stars, a bar, a cost box with
// its price text and two buttons; a body of three materials; the paints
// named P0..P7.
std::string PanelScene(int n) {
    using Obj = test::SceneBuilder::Object;
    // The 0.05 values are the bar's fallback, shown when a stored level is not one of the steps.
    nlohmann::json fields = {{"MyBody", "/Body"},        {"Reward_Asking_Panel", "/Offer"},
                             {"Car_Name_Text", "/Name"}, {"Grip_Value", 0.05},
                             {"Engine_Value", 0.05},     {"Gear_Value", 0.05},
                             {"Handling_Value", 0.05},   {"Booster_Value", 0.05},
                             {"Brakes_value", 0.05}};
    // Car 1 is treated as owned from the start: it gets no buy hint, and Panel writes no status
    // for it.
    if (n > 1) fields["buycartext"] = "/Hint";
    Obj panel("Panel");
    for (const StatFields& s : kStats) {
        const std::string row = std::string("/Panel/") + s.key;
        Obj stars("Stars");
        for (int j = 0; j < 5; ++j) {
            stars.child(Obj("S" + std::to_string(j)));
            // Listed from S0 to S4, the order in which the stars light up.
            fields[s.stars].push_back(row + "/Stars/S" + std::to_string(j));
        }
        panel.child(Obj(s.key)
                        .child(Obj("Bar").with("Slider"))
                        .child(Obj("Cost").child(Obj("Price").with("Text")))
                        .child(stars)
                        .child(Obj("Buy").button("/Panel", s.buy))
                        .child(Obj("Pick").button("/Panel", s.select)));
        fields[s.bar] = row + "/Bar";
        fields[s.box] = row + "/Cost";
        fields[s.cost] = row + "/Cost/Price";
    }
    // The number in the name is the paint's index, so a test can read from the body which paint
    // was applied.
    for (int k = 0; k < 8; ++k)
        fields["materialss"].push_back({{"name", "P" + std::to_string(k)}, {"color", "#101010"}, {"kind", "paint"}});
    test::SceneBuilder scene;
    // The offer starts shown and the hint hidden, so a test can see the component hide the first
    // and show the second.
    scene.add(Obj("Offer"));
    scene.add(Obj("Hint").inactive());
    scene.add(Obj("Name").with("Text"));
    // Three differently named materials let a test tell which slot was painted and that the others
    // kept theirs.
    scene.add(Obj("Body").with(
        "MeshRenderer", {{"materials", nlohmann::json::array({{{"name", "A"}}, {{"name", "B"}}, {{"name", "C"}}})}}));
    // The car number chooses the component type, for example Car6_Properties, so the same scene
    // serves all eight cars.
    scene.add(panel.with("Car" + std::to_string(n) + "_Properties", fields));
    return scene.text();
}

// Loads the panel scene of one car and reads back what a player would see. Ownership and coins go
// into the store before the scene loads, so the component finds them on its first frame, and one
// frame has run by the time the constructor returns.
struct Panel {
    Harness h;
    int n;
    explicit Panel(int carNumber, bool owned = true, int coins = 0) : n(carNumber) {
        if (owned && n > 1) h.prefs().SetFloat("Car" + std::to_string(n) + "status", 1.0f);
        h.prefs().SetInt("Coins", coins);
        EXPECT_TRUE(h.loadJson(PanelScene(n)));
        h.frame();
    }
    std::string row(const StatFields& s) const { return std::string("/Panel/") + s.key; }
    // Turns the star objects into a short text, lit ones as * and the rest as dots, so level 20
    // reads as **... in a failure message.
    std::string stars(const StatFields& s) {
        std::string lit;
        for (int j = 0; j < 5; ++j) lit += h.find(row(s) + "/Stars/S" + std::to_string(j))->activeSelf() ? '*' : '.';
        return lit;
    }
    float bar(const StatFields& s) { return h.get<Slider>(row(s) + "/Bar")->value; }
    std::string price(const StatFields& s) { return h.text(row(s) + "/Cost/Price"); }
    bool box(const StatFields& s) { return h.find(row(s) + "/Cost")->activeSelf(); }
    std::string body(size_t slot) { return h.get<MeshRenderer>("/Body")->materials.at(slot).name; }
};

TEST(CarProperties, StartsWithNoStarsNoBoxesAndTheOfferHidden) {
    Panel p(3);
    // The scene shows the offer, so finding it hidden proves that the component did it.
    EXPECT_FALSE(p.h.find("/Offer")->activeSelf());
    EXPECT_EQ(p.h.text("/Name"), "Panel");
    for (const StatFields& s : kStats) {
        EXPECT_EQ(p.stars(s), ".....") << s.key;
        // The price text belongs to the next level, so a car without upgrades shows the cost of
        // the first.
        EXPECT_EQ(p.price(s), "1000") << s.key;
        EXPECT_FLOAT_EQ(p.bar(s), 0) << s.key;  // no stars, an empty bar
        EXPECT_FALSE(p.box(s)) << s.key;
    }
}

// Every stat of every class shows the same table.
TEST(CarProperties, EachLevelShowsItsStarsBarAndNextPrice) {
    // Indexed by level, which is stored in tens: a stored 30 is level 3 and shows three stars, a
    // bar of 3 / 5 = 0.6 and the price 4000. There are five prices for six levels because the top
    // has nothing left to buy.
    const char* stars[] = {".....", "*....", "**...", "***..", "****.", "*****"};
    const char* prices[] = {"1000", "2000", "3000", "4000", "5000"};
    for (int n : {1, 5, 8}) {
        Panel p(n);
        for (const StatFields& s : kStats) {
            for (int level = 0; level <= 5; ++level) {
                // The box is hidden when the panel starts and again at the top level. Showing it
                // before each step means that finding it hidden at level 5 is the work of that
                // frame.
                p.h.find(p.row(s) + "/Cost")->SetActive(true);
                p.h.prefs().SetInt(Key(n, s), level * 10);
                p.h.frame();
                EXPECT_EQ(p.stars(s), stars[level]) << n << " " << s.key << " " << level * 10;
                EXPECT_FLOAT_EQ(p.bar(s), level / 5.0f) << n << " " << s.key << " " << level;
                if (level < 5) EXPECT_EQ(p.price(s), prices[level]) << n << " " << s.key;
                else EXPECT_FALSE(p.box(s)) << n << " " << s.key << ": the top hides the cost box";
            }
        }
    }
}

TEST(CarProperties, FiveLevelsCostFifteenThousandThenNothingMore) {
    Panel p(2, true, 15000);
    const StatFields& gear = kStats[2];
    // The five prices from 1000 to 5000 add up to the 15000 coins. The last two clicks find the
    // level at 50 and change nothing; they do not open the offer either, although no coins are
    // left.
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(p.h.click(p.row(gear) + "/Buy"));
    EXPECT_EQ(p.h.prefs().GetInt("Car2GearValue"), 50);
    EXPECT_EQ(p.h.prefs().GetInt("Coins"), 0);
    EXPECT_FALSE(p.h.find("/Offer")->activeSelf());
    p.h.frame();
    EXPECT_EQ(p.stars(gear), "*****");
    EXPECT_FLOAT_EQ(p.bar(gear), 1.0f);
}

TEST(CarProperties, ALevelNeedsItsFullPrice) {
    // Exactly the price is enough, while one coin less leaves level and coins alone and opens the
    // offer.
    for (auto [coins, bought] : {std::pair{1000, true}, {999, false}}) {
        SCOPED_TRACE(testing::Message() << coins << " coins");
        Panel p(1, true, coins);
        EXPECT_TRUE(p.h.click(p.row(kStats[1]) + "/Buy"));
        EXPECT_EQ(p.h.prefs().GetInt("Car1EngineValue"), bought ? 10 : 0);
        EXPECT_EQ(p.h.prefs().GetInt("Coins"), bought ? 0 : 999);
        EXPECT_EQ(p.h.find("/Offer")->activeSelf(), !bought);
        // The message appears whether or not the purchase goes through.
        EXPECT_EQ(Log::Count("Add Engine Value 0"), 1);
    }
}

TEST(CarProperties, ALevelOffTheStepsIsNeitherShownNorRaised) {
    Panel p(4, true, 50000);
    const StatFields& brakes = kStats[5];
    p.h.prefs().SetInt("Car4BrakesValue", 20);
    p.h.frame();
    // The level was valid at 20 for one frame, so stars and price have something to keep. At 15
    // they stay as they were for 20, while the bar drops to its fallback.
    p.h.prefs().SetInt("Car4BrakesValue", 15);
    // Long enough for several frames with the same bad level, so the count of 1 below shows that
    // it is reported once and not on each frame.
    p.h.run(0.2);
    EXPECT_EQ(p.stars(brakes), "**...");
    EXPECT_EQ(p.price(brakes), "3000");
    EXPECT_FLOAT_EQ(p.bar(brakes), 0.05f);  // the fallback
    // Buying refuses a level between the steps too: no coins are taken, and the offer stays hidden
    // because the money is not what is lacking.
    EXPECT_TRUE(p.h.click(p.row(brakes) + "/Buy"));
    EXPECT_EQ(p.h.prefs().GetInt("Car4BrakesValue"), 15);
    EXPECT_EQ(p.h.prefs().GetInt("Coins"), 50000);
    EXPECT_FALSE(p.h.find("/Offer")->activeSelf());
    EXPECT_EQ(Log::Count("Car4_Properties on /Panel: Car4BrakesValue 15 is not a level; its display is left as it is"),
              1);
}

TEST(CarProperties, PickingAStatShowsOnlyItsCostBox) {
    Panel p(1);
    for (const StatFields& pick : kStats) {
        SCOPED_TRACE(pick.key);
        EXPECT_TRUE(p.h.click(p.row(pick) + "/Pick"));
        // Both are references into kStats, so comparing addresses tells whether this is the picked
        // row. Boxes opened by earlier picks have to be closed again.
        for (const StatFields& s : kStats) EXPECT_EQ(p.box(s), &s == &pick) << s.key;
    }
}

TEST(CarProperties, ACarNotOwnedShowsTheBuyHintInstead) {
    Panel p(6, false, 9000);
    p.h.prefs().SetInt("Car6Material", 3);
    EXPECT_TRUE(p.h.click(p.row(kStats[0]) + "/Pick"));
    for (const StatFields& s : kStats) EXPECT_FALSE(p.box(s)) << s.key;
    EXPECT_TRUE(p.h.find("/Hint")->activeSelf());
    // The hint lasts between 1.4 and 1.6 seconds after the click, and then hides by itself.
    p.h.run(1.4);
    EXPECT_TRUE(p.h.find("/Hint")->activeSelf());
    p.h.run(0.2);
    EXPECT_FALSE(p.h.find("/Hint")->activeSelf());
    // The stored paint is not put on a car the player does not own.
    EXPECT_EQ(p.body(0), "A");
    EXPECT_EQ(p.h.prefs().GetInt("Car6Material"), 3);
    // Buying a level does not look at ownership.
    EXPECT_TRUE(p.h.click(p.row(kStats[0]) + "/Buy"));
    EXPECT_EQ(p.h.prefs().GetInt("Car6WheelsValue"), 10);
}

// Which slot of the body takes the paint differs per car.
TEST(CarProperties, EachCarPaintsItsOwnSlot) {
    // Indexed by car number minus one: car 3 paints slot 1, car 8 slot 2.
    const std::array<size_t, 8> slots = {0, 0, 1, 0, 1, 0, 1, 2};
    // A failed ASSERT returns from the function it stands in. Inside this lambda that ends the
    // check of one car, and the loop goes on to the next.
    const auto check = [&](int n) {
        Panel p(n);
        auto* panel = p.h.find("/Panel")->GetComponent<CarProperties>();
        ASSERT_NE(panel, nullptr);
        // Called without a frame afterwards, so the store and the body must both change at once.
        panel->Paint(7);
        const size_t slot = slots[static_cast<size_t>(n - 1)];
        EXPECT_EQ(p.h.prefs().GetInt("Car" + std::to_string(n) + "Material"), 7);
        for (size_t s = 0; s < 3; ++s)
            EXPECT_EQ(p.body(s), s == slot ? "P7" : std::string(1, static_cast<char>('A' + s))) << s;
    };
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("car " + std::to_string(n));
        check(n);
    }
}

TEST(CarProperties, TheStoredPaintComesBackEveryFrame) {
    Panel p(8);
    p.h.prefs().SetInt("Car8Material", 1);
    p.h.frame();
    EXPECT_EQ(p.body(2), "P1");
    // Changes the body behind the component's back; the next frame must restore the paint from the
    // stored index.
    p.h.get<MeshRenderer>("/Body")->materials[2].name = "painted over";
    p.h.frame();
    EXPECT_EQ(p.body(2), "P1");
    // A stored index that names no paint changes nothing.
    for (int bad : {8, -1}) {
        // Eight paints make 7 the last valid index, so 8 and -1 are the nearest ones outside. The
        // body keeps P1, and the bad index stays in the store uncorrected.
        p.h.prefs().SetInt("Car8Material", bad);
        p.h.frame();
        EXPECT_EQ(p.body(2), "P1") << bad;
    }
    EXPECT_EQ(p.h.prefs().GetInt("Car8Material"), -1);
}

}  // namespace
}  // namespace ct
