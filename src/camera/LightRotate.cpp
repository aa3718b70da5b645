/*
 * Turns by speed times the frame's seconds, so the rate is independent of frame rate.
 */
#include "camera/LightRotate.h"

#include "platform/core/Time.h"

namespace ct {

void LightRotate::Describe(Schema<LightRotate>& s) { s.field("speed", &LightRotate::speed); }

void LightRotate::Update() { transform().Rotate({0, speed * Time::deltaTime, 0}, true); }

}  // namespace ct
