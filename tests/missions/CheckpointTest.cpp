// Checkpoint chains and coin and cash pickups on the small mission city.
#include <gtest/gtest.h>

#include "missions/MissionWorld.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace ct::test {
namespace {

// A chain of three along x: First -> Parking 1 (the pick-up) -> Last.
json Chain(const std::string& second = "Parking 1") {
    // Each checkpoint is a trigger 4 units wide centred at y 2, so it spans 0 to 4 and catches a
    // Walker at y 1. With a null next, "Object2" is left out altogether, which is how Last ends
    // the chain.
    auto cp = [](const std::string& name, float x, const char* next) {
        json c = {{"type", "Activate_Next"}};
        if (next) c["Object2"] = std::string("/Route/") + next;
        return At(Tagged(Obj(name, {Box({4, 4, 4}, true), c, {{"type", "MiniMapMarker"}}}), "Checkpoint"), {x, 2, 80});
    };
    return Obj("Route", {}, {cp("First", -40, second.c_str()), cp(second, -20, "Last"), cp("Last", 0, nullptr)});
}

// A dynamic body standing on the ground away from everything.
json Walker(const std::string& tag) {
    // The box is 1.8 high and centred at y 1, so its feet are at 0.1, just above the ground's top
    // at 0. Starting at x -80 keeps it clear of First, whose trigger spans -42 to -38.
    return At(Tagged(Obj("Walker", {Body(80), Box({0.6f, 1.8f, 0.6f})}), tag), {-80, 1, 80});
}

// The marker has its own flag, apart from the object's active state, so a checkpoint can stay
// shown while its marker is off. The path must exist and carry a MiniMapMarker, since neither
// pointer is checked.
bool MarkerShown(MissionWorld& w, const std::string& path) {
    return w.find(path)->GetComponent<MiniMapMarker>()->shown;
}

TEST(Checkpoints, PlayerPassesThemOneByOne) {
    MissionWorld w(NoCar().with({Chain("Second"), Walker("Player")}));
    // Chain() builds all three checkpoints active, so the later ones are hidden by the components
    // themselves during the frame that the constructor runs.
    EXPECT_TRUE(w.shown("/Route/First"));
    EXPECT_FALSE(w.shown("/Route/Second"));
    w.put("/Walker", {-40, 1, 80});
    w.h.frame();
    EXPECT_FALSE(w.shown("/Route/First"));
    EXPECT_FALSE(MarkerShown(w, "/Route/First"));
    EXPECT_TRUE(w.shown("/Route/Second"));
    EXPECT_FALSE(w.shown("/Route/Last"));
}

TEST(Checkpoints, OthersThanThePlayerChangeNothing) {
    // The body differs from the player's only in its tag. The coin balance is seeded with 100 so
    // that a wrong payment would show as 110.
    MissionWorld w(NoCar()
                       .with({Chain(), Walker("Traffic"),
                              At(Tagged(Obj("Coin", {Box({2, 2, 2}, true), {{"type", "PickupThings"}}}), "Pickup"),
                                 {-60, 1, 80})})
                       .seeded([](PreferencesStore& p) { p.SetInt(keys::Coins, 100); }));
    w.put("/Walker", {-40, 1, 80});
    // Half a second is well beyond the tenth of a second a taken pickup needs to vanish, so a
    // delayed reaction would be caught too.
    w.h.run(0.5);
    w.put("/Walker", {-60, 1, 80});
    w.h.run(0.5);
    EXPECT_TRUE(w.shown("/Route/First"));
    EXPECT_TRUE(MarkerShown(w, "/Route/First"));
    EXPECT_TRUE(w.shown("/Coin"));
    EXPECT_EQ(w.get(keys::Coins), 100);
}

TEST(Checkpoints, PickUpPointWaitsThreeSecondsAndShowsTheMiddlePicture) {
    struct Case {
        const char* flag;  // null: free driving
        const char* levelKey;
        int level;
        const char* board;  // null: none
        bool chainGoesOn;
    };
    // The level picks the board from the trade's three: taxi level 1 gives boards[1],
    // "taxiSceneMode2", and hospital level 0 gives boards[0]. Level 3 lies past the last index, 2,
    // so no board opens and Last stays hidden.
    const Case cases[] = {
        {keys::TaxiMode, keys::TaxiLevel, 1, "taxiSceneMode2", true},
        {keys::HospitalMode, keys::AmbulanceLevel, 0, "AmbulanceModeScene1", true},
        {nullptr, keys::TaxiLevel, 0, nullptr, true},
        {keys::HospitalMode, keys::AmbulanceLevel, 3, nullptr, false},  // the chain stops here
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board ? c.board : c.flag ? c.flag : "free");
        MissionWorld w(NoCar().with({Chain(), Walker("Player")}).seeded([&](PreferencesStore& p) {
            p.SetInt(c.levelKey, c.level);
        }));
        // The board has to have been started by an earlier showing. Otherwise its start-up would
        // run when the pick-up opens it and put the first picture up instead of the second.
        if (c.board) w.introduce(c.board);
        w.flags(c.flag);
        w.put("/Walker", {-40, 1, 80});
        w.h.frame();
        EXPECT_TRUE(w.shown("/Route/Parking 1"));
        w.put("/Walker", {-20, 1, 80});
        w.h.frame();
        EXPECT_FALSE(MarkerShown(w, "/Route/Parking 1"));
        // The same log text is expected in every case, taxi and free driving included.
        EXPECT_TRUE(Log::Contains("Ambulance Level "));
        // The wait is bracketed: at 2.8 s nothing may have changed, and 0.4 s later, at 3.2 s, the
        // three seconds are over.
        w.h.run(2.8);
        EXPECT_FALSE(w.shown("/Route/Last"));
        EXPECT_TRUE(w.shown("/Route/Parking 1"));
        w.h.run(0.4);
        EXPECT_EQ(w.shown("/Route/Last"), c.chainGoesOn);
        EXPECT_EQ(w.shown("/Route/Parking 1"), !c.chainGoesOn);
        if (c.board) {
            EXPECT_TRUE(w.shown(w.board(c.board)));
            EXPECT_TRUE(w.shown(w.board(c.board) + "/scene2image"));
        }
        // Counts over all fifteen boards, so a second board opened by mistake fails the test even
        // when the expected one is up.
        int boards = 0;
        for (const auto& t : kFixtureTrades)
            for (const char* b : t.boards) boards += w.shown(w.board(b)) ? 1 : 0;
        EXPECT_EQ(boards, c.board ? 1 : 0);
    }
}

TEST(Pickups, CoinAndCashPayTenAndVanishAfterATenthOfASecond) {
    for (bool cash : {false, true}) {
        SCOPED_TRACE(cash ? "cash" : "coin");
        MissionWorld w(
            NoCar()
                .with({Walker("Player"),
                       At(Tagged(Obj("Item", {Box({2, 2, 2}, true), {{"type", "PickupThings"}, {"IsThisCash", cash}}}),
                                 "Pickup"),
                          {-60, 1, 80})})
                .seeded([](PreferencesStore& p) {
                    // Both balances are seeded because a cash item also pays into Coins: 2000
                    // becomes 2010 while Cash stays at 5.
                    p.SetInt(keys::Coins, 2000);
                    p.SetInt(keys::Cash, 5);
                }));
        // The backend is a shared instance with a running total, so the sound is judged by the
        // difference from here.
        const int plays = SilentAudioBackend::Instance().oneShots();
        w.put("/Walker", {-60, 1, 80});
        w.h.frame();
        EXPECT_EQ(w.get(keys::Coins), 2010);
        EXPECT_EQ(w.get(keys::Cash), 5);
        EXPECT_EQ(SilentAudioBackend::Instance().oneShots() - plays, cash ? 0 : 1);
        EXPECT_TRUE(w.shown("/Item"));
        w.h.run(0.12);
        EXPECT_FALSE(w.shown("/Item"));
        // The player stood inside the item until it vanished, and it still paid just once.
        EXPECT_EQ(w.get(keys::Coins), 2010);
    }
}

}  // namespace
}  // namespace ct::test
