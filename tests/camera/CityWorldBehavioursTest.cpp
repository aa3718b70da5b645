// The city's world behaviours as the scene wires them: the chase camera's
// arrow finds the place the starter dialogue sends the player to, and a
// goal's sparks run while the goal is shown.
#include "camera/DirectionArrow.h"
#include "gameplay/CityFixture.h"
#include "missions/StarterDialogueSystem.h"
#include "platform/graphics/ParticleSystem.h"

namespace ct::test {
namespace {

constexpr char kArrow[] = "/Main Camera/Direction Arrow";
constexpr char kHospitalMarker[] = "/MissionPlaces/Hospital Mode/Direction Marker";

TEST(CityWorldBehaviours, TheArrowPointsAtThePlaceTheStarterDialogueShows) {
    City c;
    ASSERT_TRUE(c.loaded);
    auto* arrow = c.h.get<DirectionArrow>(kArrow);
    ASSERT_NE(arrow, nullptr);
    c.h.run(10.2);  // the first hospital popup is up
    EXPECT_EQ(arrow->Direction.get(), nullptr) << "every place is hidden until the dialogue ends";

    auto* dialogue = c.h.get<StarterDialogueSystem>("/Canvas/Starter Popups/StarterMissionPopup");
    ASSERT_NE(dialogue, nullptr);
    for (size_t page = 0; page < dialogue->Dialogues.size(); ++page) dialogue->DialogueNext();
    c.h.frame();

    GameObject* marker = c.h.find(kHospitalMarker);
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(arrow->Direction.get(), marker);
    const Transform& t = arrow->transform();
    const Vec3 towards = (marker->transform().position() - t.position()).Normalized();
    EXPECT_GT(Dot(t.forward(), towards), 0.99f) << "the arrow heads for the hospital";
}

TEST(CityWorldBehaviours, AGoalsSparksPlayOnlyWhileTheGoalIsShown) {
    City c;
    ASSERT_TRUE(c.loaded);
    const std::string level = "/Missions/AmbulanceMissions/Level 1";
    GameObject* goal = c.h.find(level + "/Route/Goal");
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->tag(), "Parking");
    auto* sparks = c.h.get<ParticleSystem>(level + "/Route/Goal/Goal Particles");
    ASSERT_NE(sparks, nullptr);
    EXPECT_FALSE(sparks->isPlaying());

    // Shown the way a level is: its trade's group, the level, then the goal.
    c.gm().AmbulanceMissions->SetActive(true);
    c.h.find(level)->SetActive(true);
    goal->SetActive(true);
    c.h.run(0.5);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_GT(sparks->particleCount(), 0);

    goal->SetActive(false);
    EXPECT_FALSE(sparks->isPlaying());
}

}  // namespace
}  // namespace ct::test
