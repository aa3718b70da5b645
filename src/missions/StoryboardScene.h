#pragma once
// The five trade storyboards, one design (Storyboard) with a row of what
// differs: the class name, and the level key some of them log when they
// first show. Each class keeps its own first-shown instance; the car-park
// one is what the car task components reach as CarParkScene::instance.
#include "missions/Storyboard.h"

namespace ct {

struct StoryboardRow {
    const char* className;
    const char* levelLogKey = nullptr;  // null: logs nothing
};

// Rows in the order of the StoryboardKind values.
enum class StoryboardKind { Ambulance = 0, CarPark, FireTruck, Garbage, Taxi, kCount };
const StoryboardRow& StoryboardRowOf(StoryboardKind kind);

template <StoryboardKind K>
class StoryboardScene : public Storyboard {
public:
    static void Describe(Schema<StoryboardScene>& s) { DescribeCommon(s); }

    // The first storyboard of this class that showed (null once it is gone).
    static inline Ref<StoryboardScene> instance;

protected:
    void RegisterFirst() override {
        if (!instance) instance = this;
    }
    const char* levelLogKey() const override { return StoryboardRowOf(K).levelLogKey; }
};

using AmulanceScene = StoryboardScene<StoryboardKind::Ambulance>;
using CarParkScene = StoryboardScene<StoryboardKind::CarPark>;
using FireTruckScene = StoryboardScene<StoryboardKind::FireTruck>;
using GarbageScene = StoryboardScene<StoryboardKind::Garbage>;
using TaxiScene = StoryboardScene<StoryboardKind::Taxi>;

}  // namespace ct
