/*
 * Enters the engine's component types in the component registry, each under a string equal to its
 * class name, and then brings up the input system. It is one straight run with no branches and no
 * state of its own. The calls are templates over the concrete types, which is why the header of
 * each component is included above. A new engine component needs both its include and a line in
 * the group for its folder.
 */
#include "platform/RegisterPlatformTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/SpinAndBob.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/packages/dailyreward/DailyRewardWidgetUI.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/minimap/MiniMapView.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/packages/share/ShareBridgeNote.h"
#include "platform/packages/vehicle/SimpleCarMover.h"
#include "platform/packages/vehicle/VehicleCamera.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleLights.h"
#include "platform/packages/vehicle/VehicleSteeringWheel.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/packages/video/VideoPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ct {

// The names are written out as literals and not derived from the types, so renaming a class leaves
// its registered name unchanged until the string is edited too. Lookups by name can find these
// types once this has run, which is why it has to come before the first scene loads.
void RegisterPlatformTypes() {
    // platform/audio
    RegisterComponent<AudioSource>("AudioSource");

    // platform/graphics
    RegisterComponent<Animator>("Animator");
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Light>("Light");
    RegisterComponent<LineRenderer>("LineRenderer");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<ParticleSystem>("ParticleSystem");

    // platform/packages/ads
    RegisterComponent<AdServiceOverlay>("AdServiceOverlay");

    // platform/packages/dailyreward
    RegisterComponent<DailyRewardWidget>("DailyRewardWidget");
    RegisterComponent<DailyRewardWidgetUI>("DailyRewardWidgetUI");

    // platform/packages/minimap
    RegisterComponent<MiniMapMarker>("MiniMapMarker");
    RegisterComponent<MiniMapView>("MiniMapView");

    // platform/packages/navigation
    RegisterComponent<NavMeshAgent>("NavMeshAgent");

    // platform/packages/share
    RegisterComponent<ShareBridgeNote>("ShareBridgeNote");

    // platform/packages/vehicle
    RegisterComponent<SimpleCarMover>("SimpleCarMover");
    RegisterComponent<VehicleCamera>("VehicleCamera");
    RegisterComponent<VehicleController>("VehicleController");
    RegisterComponent<VehicleLights>("VehicleLights");
    // Listed with the vehicle types, though its header lies in platform/graphics.
    RegisterComponent<SpinAndBob>("SpinAndBob");
    RegisterComponent<VehicleSteeringWheel>("VehicleSteeringWheel");
    RegisterComponent<VehicleTouchButton>("VehicleTouchButton");

    // platform/packages/video
    RegisterComponent<VideoPlayer>("VideoPlayer");

    // platform/physics
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<SphereCollider>("SphereCollider");

    // platform/ui
    RegisterComponent<Button>("Button");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<Image>("Image");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Slider>("Slider");
    RegisterComponent<Text>("Text");

    // The returned reference is dropped: the call is made for its effect, so that the input system
    // exists from startup and not from whichever code asks for it first.
    InputSystem::Get();
}

}  // namespace ct
