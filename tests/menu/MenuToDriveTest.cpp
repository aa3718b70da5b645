// From a fresh save through the menu into the city: the car chosen, bought
// and painted in the menu is the car the drive spawns.
#include <gtest/gtest.h>

#include <filesystem>

#include "gameplay/GameManager.h"
#include "menu/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/graphics/MeshRenderer.h"

namespace ct {
namespace {

using namespace menu_scene;

// Must match the scene's name to the letter, as WaitForScene compares it with the active scene's
// name and FileFor looks the file up by it.
constexpr char kCity[] = "3- DirorEzed";

// Presses "Story" and plays until the city has spawned the player's car.
GameObject* DriveInTheCity(Harness& h) {
    // EXPECT is used because ASSERT cannot stand in a function that returns a value. After a
    // failed step the helper goes on, and the caller's check for null ends the test.
    EXPECT_TRUE(h.click(Missions + "/Story"));
    EXPECT_TRUE(WaitForScene(h, kCity));
    // The scene can be active before the car exists, so this waits up to 5 seconds for GameManager
    // to hold one.
    EXPECT_TRUE(h.runUntil([] { return GameManager::instance && GameManager::instance->CurrentCar; }, 5));
    h.run(0.2);
    return GameManager::instance ? GameManager::instance->CurrentCar.get() : nullptr;
}

// False both for a scene without a file name and for a named file that is not on disk; the drive
// tests are then skipped, not failed.
bool CityBuilt() {
    const std::string file = Engine::Get().sceneManager().FileFor(kCity);
    return !file.empty() && std::filesystem::exists(file);
}

TEST(MenuToDrive, ABoughtAndPaintedGarageCarIsTheCarTheCitySpawns) {
    Harness h;
    if (!CityBuilt()) GTEST_SKIP() << "the city scene is not in this build yet";
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Garage"));
    ASSERT_TRUE(h.click(Garage + "/Next"));
    ASSERT_TRUE(h.click(Garage + "/Buy"));  // 2000 coins, all the fresh save has
    EXPECT_EQ(h.prefs().GetInt("Coins"), 0);
    ASSERT_TRUE(h.click(Garage + "/colorbutton"));
    ASSERT_TRUE(h.click(CarPanel(1) + "/PaintRow/Paint1"));  // red
    // CarPanel counts from 0 and the stored keys from 1, so panel 1 writes Car2Material. Paint1
    // stores 1, which the city must turn into the material Car2Red.
    EXPECT_EQ(h.prefs().GetInt("Car2Material"), 1);
    ASSERT_TRUE(h.click(Garage + "/Select"));

    GameObject* car = DriveInTheCity(h);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), GameManager::instance->TotalCars.at(1)->name() + "(Clone)");
    GameObject* body = car->FindChild("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetComponent<MeshRenderer>()->materials.at(0).name, "Car2Red");
}

TEST(MenuToDrive, ASpecialCarBoughtWithCashIsTheNextDrive) {
    Harness h;
    if (!CityBuilt()) GTEST_SKIP() << "the city scene is not in this build yet";
    SeededSave(h, 0);
    // Exactly the price, so the purchase leaves 0. With no coins in the save, it can only be paid
    // in cash.
    h.prefs().SetInt("Cash", 90);
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Garage"));
    ASSERT_TRUE(h.click(Garage + "/SpecialCars"));
    ASSERT_TRUE(h.click(Special + "/Tabs/ClassC"));
    ASSERT_TRUE(h.click(Special + "/Pages/Class C/Corvette 1/View"));
    ASSERT_TRUE(h.click(Views + "/Corvette1props/Card/BuyButton"));
    EXPECT_EQ(h.prefs().GetInt("Cash"), 0);

    // No Select is pressed: right after the purchase, "Story" must already take a click.
    GameObject* car = DriveInTheCity(h);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), GameManager::instance->CorvetteSP.at(0)->name() + "(Clone)");
}

}  // namespace
}  // namespace ct
