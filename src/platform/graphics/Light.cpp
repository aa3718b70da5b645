/*
 * Registers the light's colour, intensity, ambient and fog fields with the schema under their own
 * names.
 */
#include "platform/graphics/Light.h"

namespace ct {

void Light::Describe(Schema<Light>& s) {
    s.field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambient", &Light::ambient)
        .field("fogColor", &Light::fogColor)
        .field("fogStart", &Light::fogStart)
        .field("fogEnd", &Light::fogEnd);
}

}  // namespace ct
