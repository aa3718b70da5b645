// Every stored key that the game uses as an index or a choice, and every
// string key, set to values no run of the game writes, through each scene's
// start and a minute of play: the game must run on (the sanitizer build
// checks for undefined behaviour on the way).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/SceneManager.h"
#include "platform/packages/DailyRewardWidget.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

struct IndexKey {
    const char* key;
    int32_t pastEnd;  // the first value past the range the game writes
};

const IndexKey kIndexKeys[] = {
    {keys::CarIndex, 8},       {keys::CadilacSP, 6},      {keys::CamaroSP, 6},        {keys::CorvetteSP, 6},
    {keys::maseratiSP, 6},     {keys::InfinitiSP, 6},     {keys::mclarenSP, 6},       {keys::MercedesSP, 6},
    {keys::RufSP, 6},          {keys::Material, 8},       {"Car1Material", 8},        {"Car2Material", 8},
    {keys::GameMission, 16},   {keys::AmbulanceLevel, 3}, {keys::GarbLevels, 3},      {keys::FiretruckLevel, 3},
    {keys::TaxiLevel, 3},      {keys::CarParkLevel, 3},   {keys::StuntLevels, 10},    {keys::ZombieLevels, 5},
    {keys::DriveType, 2},      {keys::PrizeClaimed, 7},   {keys::ParkMission, 1},     {keys::Loaded, 8},
    {keys::Resolution, 1081},  {keys::WheelsValue, 51},   {keys::Coins, -1},          {keys::TotalCans, -1},
    {DailyRewardWidget::kDayKey, DailyRewardWidget::kDays + 1},
};

// Every key the game keeps a string under.
const char* const kStringKeys[] = {keys::ConfirmationMode, DailyRewardWidget::kLastClaimKey};

const std::string kBadStrings[] = {
    "",
    "99999999999999999999999999999",
    "-1",
    "-9223372036854775808",
    "9223372036854775807",
    "253402300800",
    "1e9",
    "Hospital Mode ",
    "not a number",
    "\xff\xfe\xc3(\xa0invalid UTF-8",
    std::string(200000, '7'),
};

const char* const kScenes[] = {"MainMenu", "3- DirorEzed", "StuntMode", "ZombieMode", "Tutorial"};

bool SceneShipped(const std::string& name) {
    std::string file = Engine::Get().sceneManager().FileFor(name);
    return !file.empty() && std::filesystem::exists(file);
}

TEST(StoredValues, OutOfRangeIndexesNeverBreakAScene) {
    const int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    for (const char* scene : kScenes) {
        for (const IndexKey& k : kIndexKeys) {
            for (int32_t v : {-1, k.pastEnd, kMax, kMin}) {
                Harness h;
                if (!SceneShipped(scene)) break;
                h.prefs().SetInt(keys::OneTime, 1);
                h.prefs().SetInt(k.key, v);
                ASSERT_TRUE(h.load(scene)) << scene;
                h.run(60.0, 1.0f / 30.0f);
                SUCCEED() << scene << " " << k.key << "=" << v;
            }
        }
    }
}

TEST(StoredValues, BadStringsNeverBreakAScene) {
    for (const char* scene : kScenes) {
        for (const char* key : kStringKeys) {
            for (const std::string& v : kBadStrings) {
                Harness h;
                if (!SceneShipped(scene)) break;
                h.prefs().SetInt(keys::OneTime, 1);
                // A day of the week, so the claim time is read as a time.
                h.prefs().SetInt(DailyRewardWidget::kDayKey, 3);
                h.prefs().SetString(key, v);
                ASSERT_TRUE(h.load(scene)) << scene;
                h.run(60.0, 1.0f / 30.0f);
                SUCCEED() << scene << " " << key << "=" << v.substr(0, 40);
            }
        }
    }
}

TEST(StoredValues, BrokenFloatsNeverBreakAScene) {
    const float kNan = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    for (const char* scene : kScenes) {
        for (float v : {kNan, kInf, -kInf}) {
            Harness h;
            if (!SceneShipped(scene)) break;
            h.prefs().SetInt(keys::OneTime, 1);
            for (const char* key : keys::CarStatus) h.prefs().SetFloat(key, v);
            h.prefs().SetFloat(keys::StartMission, v);
            ASSERT_TRUE(h.load(scene)) << scene;
            h.run(60.0, 1.0f / 30.0f);
        }
    }
}

}  // namespace
}  // namespace ct
