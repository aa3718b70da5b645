// The house ads as a player meets them in the game's own scenes: promotion
// cards and never an ad-unit id on screen, interstitials that wait for a
// fade, a dialogue or a storyboard to end, and a banner that covers no HUD
// element and lies under every panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/AdRequests.h"
#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AdService.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "platform/packages/ads/HouseAdCards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "progress/Keys.h"
#include "services/AdHold.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

constexpr float kDelay = ServiceTestEnv::kLoadDelay;
constexpr char kCity[] = "3- DirorEzed";
constexpr char kBanner[] = "/AdBanner/Strip";

// The game as it starts: the splash scene brings the ad manager (kept for
// the whole run), its ads load, then the scene under test.
struct Game {
    explicit Game(const char* scene = nullptr) {
        h.prefs().SetInt(keys::TotalCans, 5);
        EXPECT_TRUE(h.load("Splash"));
        h.run(kDelay + 0.1);
        ads = GoogleMobileAdsManager::Instance.get();
        EXPECT_NE(ads, nullptr);
        if (scene) {
            EXPECT_TRUE(h.load(scene));
            h.frame();
        }
    }
    GameManager& gm() const { return *GameManager::instance.get(); }
    int interstitials() const { return AdService::Get().shows(AdFormat::Interstitial); }

    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* ads = nullptr;
};

void TextsUnder(const GameObject& go, std::vector<std::string>& texts, std::vector<std::string>& sprites) {
    if (auto* t = go.GetComponent<Text>(); t && !t->text.empty()) texts.push_back(t->text);
    if (auto* i = go.GetComponent<Image>()) {
        if (!i->caption.empty()) texts.push_back(i->caption);
        if (!i->sprite.empty()) sprites.push_back(i->sprite);
    }
    for (auto& child : go.children())
        if (child->activeSelf()) TextsUnder(*child, texts, sprites);
}

// Every look of both networks, shown once for each card: the texts the
// player can read carry no identifier, and each show is one of the cards.
TEST(HouseAds, EveryLookShowsAPromotionCardAndNeverAnId) {
    Game g;
    AnalyticsService::Get().SetAnalyticsCollectionEnabled(true);
    GoogleMobileAdsManager& ads = *g.ads;
    const auto& settings = ServiceSettings::Get();
    std::vector<std::string> ids = {"ca-app-pub", "rewardedVideo"};
    for (const char* key : {"ads.appId", "ads.bannerId", "ads.interstitialId", "ads.rewardedId", "video.gameId"})
        ids.push_back(settings.GetString(key));

    struct Look {
        const char* name;
        std::function<void()> show;
        const char* root;
        std::function<void()> done;
    };
    Harness& h = g.h;
    const auto skipVideo = [&] {
        h.click("/VideoAd/Panel/Skip");
        h.run(kDelay + 0.1);
    };
    const std::vector<Look> looks = {
        {"banner", [&] { ads.ShowSmallBanner(); }, "/AdBanner",
         [&] {
             ads.HideSmallBanner();
             h.run(1);
         }},
        {"interstitial", [&] { ads.ShowInterstitial(); }, "/AdInterstitial",
         [&] {
             h.click("/AdInterstitial/Panel/Close");
             h.run(kDelay + 0.1);
         }},
        {"main network video", [&] { ads.ShowMainRewardedVideo(); }, "/AdRewardedVideo",
         [&] {
             h.click("/AdRewardedVideo/Panel/Skip");
             ads.RequestRewardBasedVideo();
             h.run(kDelay + 0.1);
         }},
        {"video network ad", [&] { ads.ShowVideoNetworkAd(); }, "/VideoAd", skipVideo},
        {"video network rewarded", [&] { ads.ShowVideoNetworkRewardedAd(); }, "/VideoAd", skipVideo},
    };
    const auto cards = HouseAdCards::All();
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        std::set<std::string> linesSeen;
        for (size_t n = 0; n < cards.size(); ++n) {
            look.show();
            h.frame();
            GameObject* root = h.find(look.root);
            ASSERT_TRUE(root && root->activeInHierarchy());
            std::vector<std::string> texts, sprites;
            TextsUnder(*root, texts, sprites);
            for (const std::string& text : texts)
                for (const std::string& id : ids) EXPECT_EQ(text.find(id), std::string::npos) << '"' << text << '"';
            const auto card = std::find_if(cards.begin(), cards.end(), [&](const HouseAdCard& c) {
                return std::count(texts.begin(), texts.end(), c.line) == 1 &&
                       std::count(sprites.begin(), sprites.end(), c.sprite) == 1;
            });
            ASSERT_NE(card, cards.end()) << "not one of the cards";
            linesSeen.insert(card->line);
            look.done();
        }
        EXPECT_EQ(linesSeen.size(), cards.size()) << "the cards take turns";
    }

    // The units do go somewhere: to the analytics events, one per show.
    std::ifstream events(AnalyticsService::EventsFile());
    std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    for (const char* key : {"ads.bannerId", "ads.interstitialId", "ads.rewardedId"})
        EXPECT_NE(all.find("\"ad_unit\":\"" + settings.GetString(key) + "\""), std::string::npos) << key;
    EXPECT_NE(all.find("\"ad_unit\":\"" + settings.GetString("video.gameId") + "/rewardedVideo\""), std::string::npos);
}

// An interstitial asked for while a moment is on screen opens only once the
// moment is over, asked for twice it is still one ad, and the ad moment's
// own work (the pause panel) happens at once.
TEST(HouseAds, InterstitialWaitsForAFadeADialogueOrAStoryboard) {
    constexpr char kPopup[] = "/Canvas/Starter Popups/StarterMissionPopup";
    constexpr char kStoryboard[] = "/Canvas/Storyboards/AmbulanceModeScene1";
    struct Moment {
        const char* name;
        std::function<void(Game&)> begin;
        std::function<void(Game&)> ask;
        std::function<void(Game&)> end;
    };
    const auto askTwice = [](Game&) {
        AdRequests::Interstitial();
        AdRequests::Interstitial();
    };
    const auto fade = [](Game& g) { g.gm().FaderImage->SetActive(true); };
    const auto fadeEnds = [](Game& g) {
        EXPECT_TRUE(g.h.runUntil([&] { return !g.gm().FaderImage->activeSelf(); }, 5));
    };
    const auto readDialogue = [&](Game& g) {
        for (int press = 0; press < 10 && g.h.active(kPopup); ++press) {
            for (int page = 1; page <= 5; ++page)
                if (g.h.click(std::string(kPopup) + "/Dialogue Box/Dialogue " + std::to_string(page) + "/Next")) break;
            g.h.frame();
        }
        EXPECT_FALSE(g.h.active(kPopup));
    };
    const std::vector<Moment> moments = {
        {"screen fade", fade, askTwice, fadeEnds},
        {"pause during a fade", fade,
         [](Game& g) {
             g.gm().Pause();
             EXPECT_TRUE(g.gm().Pause_Panel->activeSelf()) << "the pause itself does not wait";
         },
         fadeEnds},
        {"starter dialogue", [&](Game& g) { g.h.find(kPopup)->SetActive(true); }, askTwice, readDialogue},
        {"storyboard", [&](Game& g) { g.h.find(kStoryboard)->SetActive(true); }, askTwice,
         [&](Game& g) {
             ASSERT_TRUE(g.h.click(std::string(kStoryboard) + "/scene1image/Caption/Next"));
             EXPECT_FALSE(g.h.active(kStoryboard));
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        Game g(kCity);
        ASSERT_EQ(AdHold::Holding(), nullptr) << "the city starts with a moment on screen";
        m.begin(g);
        g.h.frame();
        m.ask(g);
        g.h.run(1);
        EXPECT_EQ(g.interstitials(), 0);
        EXPECT_FALSE(g.h.active("/AdInterstitial"));
        m.end(g);
        g.h.frame();
        EXPECT_EQ(g.interstitials(), 1);
        EXPECT_TRUE(g.h.active("/AdInterstitial"));
        g.h.run(2);
        EXPECT_EQ(g.interstitials(), 1) << "asked twice, shown once";
        Time::timeScale = 1;
    }
}

bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

// Whether `go` lies on a layer that covers the screen (a dimmed dialogue, a
// panel, a storyboard picture): those are drawn over the banner.
bool OnAScreenLayer(const GameObject& go) {
    const float screen = static_cast<float>(Screen::width) * static_cast<float>(Screen::height);
    for (const GameObject* o = &go; o; o = o->parent()) {
        auto* img = o->GetComponent<Image>();
        auto* rt = o->GetComponent<RectTransform>();
        if (img && img->color.a > 0.01f && rt && rt->ScreenRect().w * rt->ScreenRect().h >= 0.9f * screen) return true;
    }
    return false;
}

// What the player reads or presses in the scene now: every drawn UI object
// of the scene's own canvases that lies on no screen-covering layer.
std::vector<std::pair<std::string, Rect>> HudElements() {
    std::vector<std::pair<std::string, Rect>> out;
    Scene* kept = &Engine::Get().persistent();
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas&) {
        if (go.scene() == kept || OnAScreenLayer(go)) return;
        auto* rt = go.GetComponent<RectTransform>();
        auto* img = go.GetComponent<Image>();
        auto* text = go.GetComponent<Text>();
        const bool drawn = (img && (img->color.a > 0.01f || !img->sprite.empty())) || (text && !text->text.empty()) ||
                           go.GetComponent<Button>();
        if (!rt || !drawn) return;
        const Rect r = rt->ScreenRect();
        if (r.w > 0 && r.h > 0) out.emplace_back(go.Path(), r);
    });
    return out;
}

void ExpectBannerClear(const std::vector<std::pair<std::string, Rect>>& elements, size_t atLeast) {
    auto* strip = Engine::Get().FindPath(kBanner);
    ASSERT_TRUE(strip && strip->activeInHierarchy());
    const Rect banner = strip->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(elements.size(), atLeast) << "too few elements found to say anything";
    for (const auto& [path, r] : elements)
        EXPECT_FALSE(Overlap(banner, r)) << path << " at " << r.x << "," << r.y << " " << r.w << "x" << r.h;
}

// Runs `check` at each window shape, then puts the screen back.
void AtEachSize(const std::string& what, const std::function<void()>& check) {
    struct Size {
        int w, h;
    };
    for (const Size s : {Size{1280, 720}, Size{1024, 768}}) {
        SCOPED_TRACE(what + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
        Screen::SetResolution(s.w, s.h, false);
        check();
    }
    Screen::SetResolution(1280, 720, false);
}

std::vector<std::pair<std::string, Rect>> MissionTitles() {
    std::vector<std::pair<std::string, Rect>> out;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.name() == "Banner" && go.Path().starts_with("/Canvas/Starter Popups/"))
            out.emplace_back(go.Path(), go.GetComponent<RectTransform>()->ScreenRect());
    });
    return out;
}

// The banner in the city, free roaming and on a mission (the mission titles
// of every starter popup included), and on the menu's home screen, at two
// window shapes: it covers none of the scene's HUD.
TEST(HouseAds, BannerCoversNoHudElementInTheCityOrTheMenu) {
    {
        Game g(kCity);
        g.h.run(1);
        ASSERT_TRUE(g.h.active(kBanner)) << "the city shows the banner at its start";
        AtEachSize("city free roam", [] {
            ExpectBannerClear(HudElements(), 10);
            ExpectBannerClear(MissionTitles(), 15);
        });
        g.h.prefs().SetInt(keys::HospitalMode, 1);
        g.h.prefs().SetString(keys::ConfirmationMode, "Hospital Mode");
        g.gm().yesPlay();
        g.h.run(3);
        AtEachSize("city mission", [] { ExpectBannerClear(HudElements(), 10); });
    }
    // The menu keeps the banner hidden; shown there anyway, it would still
    // cover nothing.
    Game g("MainMenu");
    g.ads->ShowSmallBanner();
    g.h.run(1);
    AtEachSize("menu", [] { ExpectBannerClear(HudElements(), 10); });
}

// Draw order in the city: the banner under the pause panel, a dialogue and
// the fader, which cover it; the full-screen ads over everything.
TEST(HouseAds, BannerLiesUnderThePanelsAndFullScreenAdsOverThem) {
    Game g(kCity);
    g.h.run(1);
    ASSERT_TRUE(g.h.active(kBanner));
    const std::vector<std::string> panels = {"/Canvas/Pause_Panel", "/Canvas/Starter Popups/StarterMissionPopup",
                                             "/Canvas/FaderImage", "/Canvas/Mission_Confirmation_Panel"};
    for (const std::string& p : panels) g.h.find(p)->SetActive(true);
    g.h.run(0.2);
    g.ads->interstitial->Show();  // past the wait: only the draw order is asked about here
    std::vector<std::string> order;
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas&) { order.push_back(go.Path()); });
    const auto at = [&](const std::string& path) {
        return std::find(order.begin(), order.end(), path) - order.begin();
    };
    const auto banner = at(kBanner);
    ASSERT_LT(banner, static_cast<long>(order.size()));
    for (const std::string& p : panels) {
        ASSERT_LT(at(p), static_cast<long>(order.size())) << p;
        EXPECT_LT(banner, at(p)) << p << " is drawn under the banner";
        EXPECT_LT(at(p), at("/AdInterstitial/Panel")) << p << " is drawn over the interstitial";
    }
}

}  // namespace
}  // namespace ct
