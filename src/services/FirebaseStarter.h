#pragma once
// Starts analytics when its scene object starts: the service's dependency
// check answers later on the main thread, and only an "available" answer
// switches collection on and sets the user values.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/ads/AnalyticsService.h"

namespace ct {

class FirebaseStarter : public Behaviour {
public:
    static void Describe(Schema<FirebaseStarter>& s);

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool firebaseInitialized = false;

    void Start() override;

private:
    static void InitializeFirebase();
};

}  // namespace ct
