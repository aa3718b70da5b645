#pragma once
// The people on the city's pavements, kept around the player: as many as
// the traffic density asks for, taken from a pool of figures, put on the
// walk network where the camera does not see them (or far enough off not
// to notice) and taken away once they are far behind and out of sight.
// It also knows the cars, once a frame, for every walker to look out for,
// and the goals that must stay clear: nobody is put or sent there.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gameplay/RoadGraph.h"
#include "gameplay/pedestrians/CarDanger.h"
#include "gameplay/pedestrians/WalkNetwork.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/physics/Collider.h"

namespace ct {

class PedestrianCrowd : public Behaviour {
public:
    static void Describe(Schema<PedestrianCrowd>& s);

    std::vector<Vec3> corners;             // the walk network's corners
    std::vector<RoadEdge> links;           // pavements and crossings between them
    std::vector<Ref<GameObject>> figures;  // the builds, one template each
    std::vector<Color> skins, hairs, shirts, trousers;
    int lowCount = 30;
    int normalCount = 60;
    int highCount = 120;
    float spawnNear = 30;  // m from the player
    float spawnFar = 95;
    float unseenBeyond = 110;                      // farther than this, a walker may appear in view
    float removeBeyond = 125;                      // out of sight and this far off, a walker goes
    float forgetBeyond = 230;                      // this far off, seen or not (a few pixels in the haze)
    std::vector<Ref<GameObject>> keepClear;        // spots (spawn points) nobody stands on
    std::vector<std::string> goalTags{"Parking"};  // goals that are not trigger volumes (parking bays)
    float keepClearRadius = 6;                     // round each spot and goal
    float goalMargin = 1.5f;                       // round every trigger volume
    std::vector<std::string> carTags{"Player", "Traffic"};
    int seed = 19;

    // How many walkers the density setting asks for.
    int Wanted() const;
    int Active() const;
    const std::vector<MovingCar>& Cars() const { return cars_; }
    const WalkNetwork& network() const { return network_; }
    bool InKeepClear(Vec3 p) const;
    bool InView(Vec3 p) const;
    // Where the player is: the car being driven, else the camera.
    Vec3 Focus() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindGoals();
    void DropBlockedLinks();
    void SeeCars();
    void Nearby();
    void Thin();
    bool SpawnOne(bool anywhere);
    GameObject* Free();
    void Dress(GameObject& figure);

    WalkNetwork network_;
    std::vector<Bounds> goals_;
    std::vector<Ref<GameObject>> goalSpots_;
    std::vector<MovingCar> cars_;
    std::vector<std::pair<const GameObject*, Vec3>> lastCarPositions_;
    std::vector<int> nearbyLinks_;
    std::vector<Ref<GameObject>> pool_;
    float refreshIn_ = 0;
    bool missingFigureLogged_ = false;
    std::mt19937 rng_;
};

}  // namespace ct
