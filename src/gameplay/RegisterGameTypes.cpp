/*
 * Registers the game's component classes under string names. Single classes are listed one by one
 * with the name as a literal; class templates go through RegisterFamily, which takes the template
 * arguments to register and a function that gives the name for each. Those names come from the
 * families' own tables, so an argument listed here needs its row there. The last step installs the
 * game's sounds, which belong to no type but share this call at start.
 */
#include "gameplay/RegisterGameTypes.h"

#include "camera/CameraMove_Menu.h"
#include "camera/Car_Rotation.h"
#include "camera/ChangeCircle.h"
#include "camera/DirectionArrow.h"
#include "camera/DragCamera_Menu.h"
#include "camera/FadeAndShow.h"
#include "camera/LightRotate.h"
#include "camera/Move.h"
#include "camera/PartilceSettings.h"
#include "camera/Rotate_Around.h"
#include "camera/Runner.h"
#include "camera/SmoothFollow.h"
#include "cars/CarProperties.h"
#include "cars/Some_Car_Values.h"
#include "gameplay/CameraSettings.h"
#include "gameplay/CarControl.h"
#include "gameplay/DrivingHud.h"
#include "gameplay/FuelSystem.h"
#include "gameplay/GameManager.h"
#include "gameplay/HudCounter.h"
#include "gameplay/NoticePanel.h"
#include "gameplay/PayLines.h"
#include "gameplay/RoadGraph.h"
#include "gameplay/ScreenFader.h"
#include "gameplay/UiPulse.h"
#include "gameplay/pedestrians/FigurePose.h"
#include "gameplay/pedestrians/Pedestrian.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "gameplay/sound/EngineSound.h"
#include "gameplay/sound/GameSounds.h"
#include "gameplay/sound/Siren.h"
#include "gameplay/traffic/TrafficCar.h"
#include "gameplay/traffic/TrafficSystem.h"
#include "menu/LanguageOption.h"
#include "menu/MainMenu.h"
#include "menu/OnScreenControlsOption.h"
#include "menu/ReplayScreen.h"
#include "menu/SettingsScreen.h"
#include "menu/SplashHandler.h"
#include "menu/TabHighlight.h"
#include "missions/Activate_Next.h"
#include "missions/MissionFinished.h"
#include "missions/Missions_Todo.h"
#include "missions/Mode_Levels.h"
#include "missions/My_Car_ToDos.h"
#include "missions/PickupThings.h"
#include "missions/SPCarsToDo.h"
#include "missions/StarterDialogueSystem.h"
#include "missions/StoryboardScene.h"
#include "missions/Tutorial_Scene.h"
#include "missions/UITextTypeWriters.h"
// The families describe their fields in their headers, so the types those
// fields point at are needed here whole.
#include "platform/core/Schema.h"
#include "platform/graphics/Animator.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/ui/Slider.h"
#include "services/FirebaseStarter.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/ShareButton.h"
#include "services/ShareController.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/ReplayCamera.h"
#include "stunt/replay/ReplayControls.h"
#include "zombie/BulletMove.h"
#include "zombie/CrossHair.h"
#include "zombie/EventTrigger.h"
#include "zombie/GunFiring.h"
#include "zombie/TurretMount.h"
#include "zombie/WorldHealthBar.h"
#include "zombie/Zombie.h"
#include "zombie/ZombieLimbs.h"
#include "zombie/ZombieManager.h"
#include "zombie/ZombieWaveHud.h"

namespace ct {

// A new component class needs its header among the includes and a line here; a new member of a
// family needs its argument added to that family's list as well as its table row, because the
// lists are fixed at compile time and do not grow with the tables.
void RegisterGameTypes() {
    // camera
    RegisterComponent<CameraMove_Menu>("CameraMove_Menu");
    RegisterComponent<Car_Rotation>("Car_Rotation");
    RegisterComponent<ChangeCircle>("ChangeCircle");
    RegisterComponent<DirectionArrow>("DirectionArrow");
    RegisterComponent<DragCamera_Menu>("DragCamera_Menu");
    RegisterComponent<FadeAndShow>("FadeAndShow");
    RegisterComponent<LightRotate>("LightRotate");
    RegisterComponent<Move>("Move");
    // The string repeats the class name letter for letter, as in every single registration here.
    // The compiler does not tie the two together, so renaming the class leaves the registered name
    // as it was until the string is changed too.
    RegisterComponent<PartilceSettings>("PartilceSettings");
    RegisterComponent<Rotate_Around>("Rotate_Around");
    RegisterComponent<Runner>("Runner");
    RegisterComponent<SmoothFollow>("SmoothFollow");

    // cars
    RegisterComponent<Some_Car_Values>("Some_Car_Values");

    // gameplay
    RegisterComponent<CameraSettings>("CameraSettings");
    RegisterComponent<CarControl>("CarControl");
    RegisterComponent<FuelSystem>("FuelSystem");
    RegisterComponent<GameManager>("GameManager");
    // HudCounter writes to the Text on its own object and does nothing on an object without one,
    // or while its Key is empty.
    RegisterComponent<HudCounter>("HudCounter");
    RegisterComponent<DrivingHud>("DrivingHud");
    // The header of this one lies under menu/; the group comments only sort the list for the
    // reader.
    RegisterComponent<TabHighlight>("TabHighlight");
    // PayLines takes its figures from GameManager::instance and leaves its texts as they are while
    // there is none.
    RegisterComponent<PayLines>("PayLines");
    // Besides its fields, NoticePanel describes Close as a method, so that it can be reached by
    // name; Open takes arguments and is called from code.
    RegisterComponent<NoticePanel>("NoticePanel");
    RegisterComponent<FigurePose>("FigurePose");
    RegisterComponent<Pedestrian>("Pedestrian");
    RegisterComponent<PedestrianCrowd>("PedestrianCrowd");
    // The edges of a RoadGraph load through the FieldTraits<RoadEdge> specialisation in its
    // header, which takes each one as an array of two node numbers.
    RegisterComponent<RoadGraph>("RoadGraph");
    RegisterComponent<TrafficSystem>("TrafficSystem");
    RegisterComponent<TrafficCar>("TrafficCar");
    RegisterComponent<Siren>("Siren");
    RegisterComponent<ScreenFader>("ScreenFader");
    // ScreenFader and UiPulse both set the alpha of an Image on their own object, so on one shared
    // object they would overwrite each other's value.
    RegisterComponent<UiPulse>("UiPulse");

    // menu
    RegisterComponent<MainMenu>("MainMenu");
    RegisterComponent<OnScreenControlsOption>("OnScreenControlsOption");
    RegisterComponent<LanguageOption>("LanguageOption");
    RegisterComponent<ReplayScreen>("ReplayScreen");
    RegisterComponent<SettingsScreen>("SettingsScreen");
    RegisterComponent<SplashHandler>("SplashHandler");

    // missions
    RegisterComponent<Activate_Next>("Activate_Next");
    RegisterComponent<MissionFinished>("MissionFinished");
    RegisterComponent<Missions_Todo>("Missions_Todo");
    RegisterComponent<Mode_Levels>("Mode_Levels");
    RegisterComponent<PickupThings>("PickupThings");
    RegisterComponent<SPCarsToDo>("SPCarsToDo");
    RegisterComponent<StarterDialogueSystem>("StarterDialogueSystem");
    RegisterComponent<Tutorial_Scene>("Tutorial_Scene");
    // My_Car_ToDos and StoryboardScene also have their headers under missions/, but as templates
    // they are registered with the families below.
    RegisterComponent<UITextTypeWriters>("UITextTypeWriters");

    // services
    RegisterComponent<FirebaseStarter>("FirebaseStarter");
    RegisterComponent<GoogleMobileAdsManager>("GoogleMobileAdsManager");
    RegisterComponent<ShareButton>("ShareButton");
    RegisterComponent<ShareController>("ShareController");

    // sound
    RegisterComponent<EngineSound>("EngineSound");

    // stunt
    RegisterComponent<StuntManager>("StuntManager");
    RegisterComponent<ReplayCamera>("ReplayCamera");
    RegisterComponent<ReplayControls>("ReplayControls");

    // zombie
    RegisterComponent<BulletMove>("BulletMove");
    RegisterComponent<CrossHair>("CrossHair");
    RegisterComponent<EventTrigger>("EventTrigger");
    RegisterComponent<GunFiring>("GunFiring");
    RegisterComponent<TurretMount>("TurretMount");
    RegisterComponent<WorldHealthBar>("WorldHealthBar");
    // Zombie has no line of its own in this group; its kinds are registered through the
    // ZombieOfKind family below.
    RegisterComponent<ZombieLimbs>("ZombieLimbs");
    RegisterComponent<ZombieManager>("ZombieManager");
    RegisterComponent<ZombieWaveHud>("ZombieWaveHud");

    // The families, one member per row of their tables.
    RegisterFamily<CarPropertiesOf, 1, 2, 3, 4, 5, 6, 7, 8>([](int n) {
        // Members count from 1 and the rows from 0: member 1 takes Rows()[0] and member 8 takes
        // Rows()[7], so the table needs at least eight rows.
        return CarProperties::Rows()[n - 1].className;
    });
    // The member number goes to GarageCarRow unchanged, without the - 1 used for CarPropertiesOf,
    // so the two lambdas are not interchangeable.
    RegisterFamily<My_Car_ToDos, 1, 2, 3, 4, 5, 6, 7, 8>([](int n) { return GarageCarRow(n).className; });
    // This family is keyed by enum values instead of numbers. A kind added to StoryboardKind is
    // not registered until it is listed here too.
    RegisterFamily<StoryboardScene, StoryboardKind::Ambulance, StoryboardKind::CarPark, StoryboardKind::FireTruck,
                   StoryboardKind::Garbage, StoryboardKind::Taxi>([](StoryboardKind k) {
        return StoryboardRowOf(k).className;
    });
    // Kinds count from 0 here, unlike the two car families, and KindName gets the number as it is.
    RegisterFamily<ZombieOfKind, 0, 1>([](int kind) { return Zombie::KindName(kind); });

    // Not a type, but wired once at start like them: each scene's music and
    // the click of every button.
    GameSounds::Install();
}

}  // namespace ct
