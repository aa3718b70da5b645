#pragma once
// A trade level's picture panel: the intro before the mission (its next
// button opens the confirmation panel), the middle picture at a pick-up,
// and the closing picture, which stays up for 10 seconds of game time and
// then leaves the level-complete panel showing. The five trade classes
// (StoryboardScene.h) are this design with their own registered instance.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class GameManager;

class Storyboard : public Behaviour {
public:
    template <class T>
    static void DescribeCommon(Schema<T>& s) {
        s.field("scene1image", &Storyboard::scene1image)
            .field("scene2image", &Storyboard::scene2image)
            .field("scene3image", &Storyboard::scene3image)
            .field("GameManager", &Storyboard::GameManager)
            .method("SceneNextButton", &Storyboard::SceneNextButton)
            .method("ShowSceneImage", &Storyboard::ShowSceneImage);
    }

    static constexpr double kClosingSeconds = 10;

    Ref<GameObject> scene1image, scene2image, scene3image;
    // The object carrying the city controller, whose panels the storyboard shows.
    Ref<GameObject> GameManager;

    // A storyboard on screen holds back full-screen ads.
    void OnEnable() override;
    void Start() override;

    void SceneNextButton();
    // Callers show the storyboard object and `scene3image` first.
    void ShowSceneImage();
    Routine ClosingSequence();

protected:
    // Registers this one when its class has no live instance yet.
    virtual void RegisterFirst() = 0;
    // The level key a class writes to the log when it first shows, or null.
    virtual const char* levelLogKey() const = 0;

private:
    GameObject* PanelOfController(Ref<GameObject> ct::GameManager::*panel) const;
};

}  // namespace ct
