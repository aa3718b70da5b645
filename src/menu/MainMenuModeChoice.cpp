/*
 * Turns the name of a menu choice into a single scene load. StartLoad raises the loading screen,
 * asks for an ad if the manager exists, starts the load and clears OneTimeOnly, so a later press
 * just clicks.
 */
#include "menu/MainMenu.h"

#include "menu/MainMenuTables.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "progress/Names.h"
#include "services/GoogleMobileAdsManager.h"

// The mission and mode selection: each choice loads its scene, once.

namespace ct {

using namespace main_menu;

namespace {

constexpr char kStory[] = "Story";
constexpr char kStuntChoice[] = "StuntMode";
constexpr char kZombieChoice[] = "Zombies";

}  // namespace

void MainMenu::StartLoad(const char* scene) {
    SetActive(LoadingScreen, true);
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowInterstitial();
    Engine::Get().sceneManager().LoadSceneAsync(scene);
    OneTimeOnly = false;
}

void MainMenu::MissionToSelect(const std::string& name) {
    Click();
    // The three names differ, so at most one test passes; an unknown name loads nothing.
    if (name == kStory && OneTimeOnly) StartLoad(scenes::City);
    if (name == kStuntChoice && OneTimeOnly) StartLoad(scenes::StuntMode);
    if (name == kZombieChoice && OneTimeOnly) StartLoad(scenes::ZombieMode);
}

void MainMenu::LevelButton() {}

}  // namespace ct
