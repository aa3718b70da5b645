#pragma once
// What the player's car does for the missions: it opens the confirmation
// flow when it drives into a mission place, finishes a level on a parking
// goal, reports stunt ends to the stunt controller and (garage cars) keeps
// its stored paint on the body. The eight garage cars (My_Car_ToDos.h) and
// the special cars (SPCarsToDo.h) are this one design; a CarTaskRow says
// what differs between them.
#include <string>
#include <vector>

#include "missions/MissionTrades.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Material.h"

namespace ct {

class GameManager;

// A row names only what it does differently from these defaults.
struct CarTaskRow {
    enum class Paint { None, OnceAtStart, EveryFrame };
    enum class CarParkBoard { ByLevel, RegisteredFirst };

    const char* className;
    int carNumber = 0;  // 1..8 for a garage car, 0 for the special cars
    Paint paint = Paint::None;
    int paintSlot = 0;              // slot of the body's materials that takes the paint
    bool waitHidesMinimap = false;  // `waitting` hides the minimap first
    bool hurdleFails = false;       // a "Hurdle" contact fails the stunt run
    bool failColPauses = false;     // "FailCol" also sets the time scale to 0
    // Which storyboard closes a car-park level.
    CarParkBoard carParkBoard = CarParkBoard::RegisteredFirst;
    bool logsAfterCarpark = false;         // "AfterCarpark " line
    const char* onlyLoggedTag = nullptr;   // the one place tag logged on entry; null: every matched tag
    bool showsGarageCarOnCarPark = false;  // shows TotalCars["CarIndex"] after a car-park level
    bool exitResetsFlags = false;          // leaving a mission place clears every trade flag
    bool tradeFinishShowsOwnCar = false;   // a trade finish brings the player's own car back
    bool hospitalFinishPays = false;       // hospital finish: logged, 100 coins, own car back
};

class CarMissionTask : public Behaviour {
public:
    explicit CarMissionTask(const CarTaskRow& row) : row_(row) {}

    template <class T>
    static void DescribePaint(Schema<T>& s) {
        s.field("MyBody", &CarMissionTask::MyBody).field("materialss", &CarMissionTask::materialss);
    }
    template <class T>
    static void DescribeRoutines(Schema<T>& s) {
        s.method("waitting", &CarMissionTask::waitting);
    }

    static constexpr double kConfirmDelay = 3;
    static constexpr int kTradeFinishCoins = 100;

    // Garage cars: the body mesh and its eight paints, by paint index.
    Ref<GameObject> MyBody;
    std::vector<Material> materialss;
    std::vector<Material> mats;  // the body's material list, taken at start

    const CarTaskRow& row() const { return row_; }
    bool once() const { return once_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionStay(Collision& collision) override;

    Routine waitting();
    void ApplyPaint();

    // The player's own car as the special cars pick it: the first brand key
    // that is not 0 chooses that brand's entry, else the garage car at
    // "CarIndex"; null (logged) when that entry does not exist.
    static GameObject* PlayersOwnCar(const GameManager& gm);

private:
    void EnterMissionPlace(GameObject& place, const std::string& tag);
    void TradeFinish(const MissionTrades::Row& trade);
    void HospitalFinishPaid();
    void CarParkFinish();
    void ShowCarParkClosing(GameManager& gm);

    const CarTaskRow& row_;
    bool once_ = false;
    int reportedPaint_ = -1;  // last bad paint index logged, so a bad save is logged once
};

}  // namespace ct
