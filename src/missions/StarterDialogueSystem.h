#pragma once
// The pages of a starter popup, one per press of its next button. The
// last press closes the popup of the current story step and sends the
// player on the way: that trade's mission place is shown in the world and
// on the minimap, the hint animation plays and the car gets the fun preset.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class StarterDialogueSystem : public Behaviour {
public:
    static void Describe(Schema<StarterDialogueSystem>& s);

    std::vector<Ref<GameObject>> Dialogues;
    Ref<GameObject> AnimatedImage;
    int index = 0;  // page on show; never reset

    // A dialogue on screen holds back full-screen ads.
    void OnEnable() override;
    void Start() override;
    void DialogueNext();
    void AnimatedImageFalse();

private:
    void SendOnTheWay(int mission);
    GameObject* Page(int i) const;
};

}  // namespace ct
