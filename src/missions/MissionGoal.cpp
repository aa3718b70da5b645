/*
 * Works out the current driving goal from which objects are active and turns it into text. Find
 * scans the levels of the trades, lets InLevel pick a target and its place in the chain, and falls
 * back to mission places if allowed. Words, Line and Count then read just the resulting fields, so
 * a goal describes the moment it was found and must be looked up again after the scene changes.
 */
#include "missions/MissionGoal.h"

#include <array>
#include <cmath>

#include "gameplay/GameManager.h"
#include "missions/Activate_Next.h"
#include "platform/core/Activation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/Names.h"

namespace ct {

namespace {

// What the player is told per trade, one row per GameManager::TradeId.
struct GoalWords {
    const char* place;
    const char* pickUp;
    const char* route;
    const char* parking;
};

// Indexed by trade id, so the rows must stay in the order of GameManager::TradeId.
constexpr std::array<GoalWords, GameManager::kTrades> kWords = {{
    {N_("Drive to the hospital"), N_("Pick up the patient"), N_("Rush the patient on"), N_("Park the ambulance")},
    {N_("Drive to the landfill"), N_("Collect the rubbish"), N_("Collect the bins"), N_("Park the garbage truck")},
    {N_("Drive to the fire station"), N_("Pick up the crew"), N_("Race to the fire"), N_("Park the fire truck")},
    {N_("Drive to the taxi rank"), N_("Pick up the passenger"), N_("Drive the passenger on"),
     N_("Drop off the passenger")},
    {N_("Drive to the car park"), N_("Drive into the car park"), N_("Drive into the car park"), N_("Park in the bay")},
}};

}  // namespace

MissionGoal MissionGoal::InLevel(GameObject& level, int trade) {
    MissionGoal g;
    g.trade = trade;
    // A checkpoint comes before the parking goal, which becomes the target once no checkpoint is
    // found.
    if (GameObject* gate = level.FindInChildrenWithTag(tags::Checkpoint)) {
        g.target = gate;
        g.kind = gate->name() == Activate_Next::kPickupPoint ? Kind::PickUp : Kind::Checkpoint;
    } else if (GameObject* goal = level.FindInChildrenWithTag(tags::Parking)) {
        g.target = goal;
        g.kind = Kind::Parking;
    } else {
        // The null target tells Find to keep searching.
        return g;
    }
    // The gates of the chain are the target's siblings; those passed are hidden.
    GameObject* route = g.target->parent();
    // Without a parent the goal stands, but the counts stay 0 and Count gives an empty phrase.
    if (!route) return g;
    for (auto& child : route->children()) {
        if (!child->CompareTag(tags::Checkpoint)) continue;
        ++g.checkpoints;
        if (child.get() == g.target) g.checkpoint = g.checkpoints;
        // Needs checkpoint set, so just gates after the target qualify. With five gates, the
        // second as target and the pick-up fourth, this gives 2 of 5 and pickUpAhead true; a
        // pick-up standing first is already behind.
        if (g.checkpoint && child.get() != g.target && child->name() == Activate_Next::kPickupPoint)
            g.pickUpAhead = true;
    }
    // With the gates passed, five of them read 5 / 5 on the way to parking.
    if (g.kind == Kind::Parking) g.checkpoint = g.checkpoints;
    return g;
}

MissionGoal MissionGoal::Find(const GameManager& gm, bool includePlaces) {
    const auto& trades = GameManager::Trades();
    for (int id = 0; id < GameManager::kTrades; ++id)
        for (auto& level : gm.*trades[id].levels)
            if (ActiveInHierarchy(level)) {
                MissionGoal g = InLevel(*level.get(), id);
                // A shown level without a target does not end the search; later levels and the
                // places still get their turn.
                if (g.target) return g;
            }
    if (!includePlaces) return {};
    for (int id = 0; id < GameManager::kTrades; ++id)
        if (ActiveInHierarchy(gm.*trades[id].place)) {
            MissionGoal g;
            g.kind = Kind::Place;
            g.target = (gm.*trades[id].place).get();
            g.trade = id;
            return g;
        }
    return {};
}

std::string MissionGoal::Words() const {
    if (kind == Kind::None) return {};
    // Protects the table lookup below, for example from the default trade of -1.
    if (trade < 0 || trade >= static_cast<int>(kWords.size())) {
        Log::Warning("MissionGoal: no words for trade " + std::to_string(trade) + "; nothing shown");
        return {};
    }
    const GoalWords& w = kWords[trade];
    switch (kind) {
        case Kind::Place: return w.place;
        case Kind::PickUp: return w.pickUp;
        // Until the pick-up point is passed, ordinary gates also show the pick-up text.
        case Kind::Checkpoint: return pickUpAhead ? w.pickUp : w.route;
        case Kind::Parking: return w.parking;
        case Kind::None: break;
    }
    return {};
}

Phrase MissionGoal::Line(float metres) const {
    std::string words = Words();
    if (words.empty()) return {};
    // Tens of metres far off, metres close in, so the figure does not flicker.
    const int m = static_cast<int>(std::lround(metres));
    // Rounds to the nearest ten from 100 up: 324 shows 320, 325 shows 330, and 99 stays 99.
    const int shown = m >= 100 ? (m + 5) / 10 * 10 : m;
    return Say("{0} · {1} m").Word(words).Num(shown);
}

Phrase MissionGoal::Count() const {
    if (checkpoints < 1 || kind == Kind::None || kind == Kind::Place) return {};
    return Say("Checkpoint {0} / {1}").Num(checkpoint).Num(checkpoints);
}

}  // namespace ct
