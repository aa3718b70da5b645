#pragma once
// The tutorial: an intro video, then the four driving buttons tried one
// after the other with a hint picture for each, then the main menu.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class VideoPlayer;

class Tutorial_Scene : public Behaviour {
public:
    static void Describe(Schema<Tutorial_Scene>& s);

    // The tutorial controller (null once its scene is gone).
    static inline Ref<Tutorial_Scene> instance;

    Ref<GameObject> videoImage;
    Ref<GameObject> Car;
    Ref<GameObject> AICar;
    Ref<GameObject> faderImage;
    Ref<GameObject> skipbutton;
    Ref<GameObject> thereyouGo;
    Ref<GameObject> PH1, PH2, PH3, PH4;
    Ref<GameObject> Loading_Screen;
    Ref<VideoPlayer> videoplayer;
    bool one = false, two = false, three = false, four = false;
    bool car1 = false;
    Ref<GameObject> race, brake, right, left;

    void Start() override;
    void Update() override;

    void skip_Button();
    void oneanim();
    void twoanim();
    void threeanim();
    void fortanim();

    Routine WaitforSecond();
    Routine thereyougo();
    Routine firstanim();
    Routine scndanim();
    Routine thirdanim();
    Routine forthanim();

private:
    bool registered_ = false;
};

}  // namespace ct
