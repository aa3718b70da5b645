#pragma once
// GLSL sources of the 3D view: lit instanced meshes (with the procedural
// road, grass and water surfaces), the ground grid, the sky, and the
// effects (lines and particles as camera-facing quads).

namespace ct::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aShade;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec3 iN0;
layout(location = 8) in vec3 iN1;
layout(location = 9) in vec3 iN2;
layout(location = 10) in vec4 iColor;
layout(location = 11) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vShade;
flat out int vKind;
flat out vec3 vScale;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = vec3(dot(iN0, aNormal), dot(iN1, aNormal), dot(iN2, aNormal));
    vLocal = aPos * iParams.yzw;
    vScale = iParams.yzw;
    vColor = iColor;
    vShade = aShade;
    vKind = int(iParams.x + 0.5);
    gl_Position = uViewProj * w;
}
)";

inline constexpr const char* kLighting = R"(
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform vec3 uEye;
uniform float uTime;
float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
vec3 shade(vec3 base, vec3 n, vec3 world, float specular, float shininess) {
    vec3 v = normalize(uEye - world);
    float diff = max(dot(n, uToLight), 0.0);
    // Sky light from above, warm bounce from below, and a little fill so
    // faces turned from the sun keep their colour.
    vec3 ambient = uAmbient * (mix(vec3(0.5, 0.47, 0.42), uSkyColor * 0.8 + 0.3, n.y * 0.5 + 0.5) + 0.25 * max(dot(n, -uToLight), 0.0));
    vec3 h = normalize(uToLight + v);
    float shine = specular * pow(max(dot(n, h), 0.0), shininess) * step(0.0, diff);
    return base * (ambient + diff * uLightColor) + shine * uLightColor;
}
vec3 fogged(vec3 c, vec3 world) {
    float d = length(world - uEye);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(c, uFogColor, f);
}
)";

inline constexpr const char* kMeshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vShade;
flat in int vKind;
flat in vec3 vScale;
out vec4 fragColor;
const int kPlain = 0, kPaint = 1, kGlass = 2, kLight = 3, kRoad = 4, kGrass = 5, kWater = 6;
vec3 road(vec3 base, vec3 n) {
    vec3 c = base * (0.9 + 0.12 * noise(vWorld.xz * 3.0));
    if (n.y < 0.5) return c;
    bool alongZ = vScale.z >= vScale.x;
    float along = alongZ ? vLocal.z : vLocal.x;
    float across = alongZ ? vLocal.x : vLocal.z;
    float halfW = 0.5 * (alongZ ? vScale.x : vScale.z);
    if (halfW < 2.0) return c;
    float w = fwidth(across) + 0.001;
    float centre = 1.0 - smoothstep(0.12, 0.12 + w, abs(across));
    centre *= step(0.5, fract(along / 6.0));
    float edge = smoothstep(halfW - 0.55 - w, halfW - 0.55, abs(across)) * (1.0 - smoothstep(halfW - 0.35, halfW - 0.35 + w, abs(across)));
    c = mix(c, vec3(0.95, 0.82, 0.25), centre);
    return mix(c, vec3(0.92), edge);
}
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb * vShade;
    float alpha = vColor.a;
    vec3 c;
    if (vKind == kLight) {
        c = base * 1.15;
        // A see-through glow: the mesh's shade is how strongly each point
        // glows, and it fades out close to the eye so it never fills the view.
        if (alpha < 0.99) {
            c = vColor.rgb * 1.15;
            alpha *= vShade * smoothstep(2.0, 9.0, length(uEye - vWorld));
        }
    } else if (vKind == kRoad) {
        c = shade(road(base, n), n, vWorld, 0.05, 8.0);
    } else if (vKind == kGrass) {
        float stripes = 0.93 + 0.07 * step(0.5, fract(vWorld.x * 0.08));
        c = shade(base * stripes * (0.85 + 0.2 * noise(vWorld.xz * 0.7)), n, vWorld, 0.0, 1.0);
    } else if (vKind == kWater) {
        vec3 wn = normalize(n + vec3(sin(vWorld.x * 0.9 + uTime * 1.7), 0.0, cos(vWorld.z * 0.8 + uTime * 1.3)) * 0.08);
        c = shade(base, wn, vWorld, 0.9, 80.0);
    } else if (vKind == kGlass) {
        vec3 v = normalize(uEye - vWorld);
        float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        c = shade(base, n, vWorld, 1.0, 90.0) + uSkyColor * (0.08 + 0.4 * fres);
        alpha = max(min(alpha, 0.85), 0.62 + 0.3 * fres);
    } else if (vKind == kPaint) {
        vec3 v = normalize(uEye - vWorld);
        float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        // Paint turned from the sun still catches the sky, so a white van's
        // shaded back reads white and not grey.
        float away = 1.0 - max(dot(n, uToLight), 0.0);
        c = shade(base, n, vWorld, 0.7, 60.0) + uSkyColor * 0.25 * fres +
            base * (uSkyColor * 0.3 + 0.35) * (2.0 * uAmbient * away);
    } else {
        c = shade(base, n, vWorld, 0.08, 16.0);
    }
    fragColor = vec4(fogged(c, vWorld), alpha);
}
)";

inline constexpr const char* kGroundVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform float uSize;
out vec3 vWorld;
void main() {
    vWorld = vec3(uCentre.x + aPos.x * uSize, uCentre.y, uCentre.z + aPos.z * uSize);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kGroundFragmentMain = R"(
in vec3 vWorld;
uniform vec3 uGroundColor;
out vec4 fragColor;
float gridLine(float coord, float spacing) {
    float f = abs(fract(coord / spacing - 0.5) - 0.5) * spacing;
    float w = fwidth(coord);
    // Lines closer than a few pixels apart fade out instead of turning
    // the distance grey.
    float fade = 1.0 - smoothstep(spacing * 0.05, spacing * 0.25, w);
    return (1.0 - smoothstep(0.0, w * 1.2 + 0.04, f)) * fade;
}
void main() {
    vec3 n = vec3(0.0, 1.0, 0.0);
    float g = max(gridLine(vWorld.x, 5.0), gridLine(vWorld.z, 5.0));
    float G = max(gridLine(vWorld.x, 50.0), gridLine(vWorld.z, 50.0));
    vec3 base = uGroundColor * (0.92 + 0.1 * noise(vWorld.xz * 0.35));
    base = mix(base, base * 0.78, g * 0.6);
    base = mix(base, base * 0.6, G * 0.8);
    fragColor = vec4(fogged(shade(base, n, vWorld, 0.0, 1.0), vWorld), 1.0);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
out vec2 vNdc;
void main() {
    vNdc = aPos.xy;
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec2 uTan;
uniform vec3 uSkyColor;
uniform vec3 uHorizon;
uniform vec3 uToLight;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(uForward + vNdc.x * uTan.x * uRight + vNdc.y * uTan.y * uUp);
    float t = dir.y;
    vec3 c = mix(uHorizon, uSkyColor, smoothstep(-0.02, 0.45, t));
    float sun = max(dot(dir, uToLight), 0.0);
    c += vec3(1.0, 0.9, 0.7) * (pow(sun, 400.0) * 1.5 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(c, 1.0);
}
)";

inline constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vColor = aColor;
    vWorld = aPos;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kEffectFragmentMain = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() { fragColor = vec4(fogged(vColor.rgb, vWorld), vColor.a); }
)";

}  // namespace ct::shaders
