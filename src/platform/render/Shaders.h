/*
 * Holds the shader text that draws the 3D view, partly as complete shaders and partly as pieces to
 * be joined. The sources that open with a #version line compile as they stand. The mesh, ground
 * and effect fragment mains call shade, noise or fogged, so they need a #version line, then any
 * defines, then kLighting in front of them; the mesh main also needs KIND. Stages are linked by
 * the names of their outputs and inputs, such as vWorld, so a rename has to be made on both sides.
 */
#pragma once
// GLSL sources of the 3D view: lit instanced meshes (with the procedural
// road, grass, water and facade surfaces, and the sun's shadows when built
// with SHADOWS), the shadow depth pass, the ground grid, the sky, and the
// effects (lines, particles and blob shadows).

namespace ct::shaders {

// The model matrix arrives as four columns (iM0 to iM3), while iN0 to iN2 are dotted with the
// normal and so are rows of the normal matrix. iParams.yzw is the size of the part, and vLocal is
// the position scaled by it, so surface patterns are measured in metres and do not stretch with
// the part. The mesh is taken to be centred: a point at aPos.y = -0.5 on a part 10 high gets
// vLocal.y = -5, and heightInPart adds 5 back to give 0 at the base. Locations 0 and 3 to 6 must
// stay equal to those in kDepthVertex.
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
    gl_Position = uViewProj * w;
}
)";

// Shared sun, ambient, shadow and fog code. hash gives a repeatable value from 0 to 1 for a
// position, and noise blends it between the four corners of a cell, so patterns stay fixed in the
// world. The two shadow maps are joined with min, so a blocker in either one is enough; near a
// map's edge its answer fades to fully lit, which avoids a hard border. shade expects n and
// uToLight at unit length. uFog holds start and end: with 120 and 450, a point 285 away gets (285
// - 120) / 330 = 0.5, half fog colour.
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
#ifdef SHADOWS
uniform sampler2DShadow uShadowMap;        // what stands still
uniform sampler2DShadow uMovingShadowMap;  // vehicles and people, nearer round the camera
uniform mat4 uLightViewProj;
uniform mat4 uMovingViewProj;
uniform float uShadowOffset;  // metres along the normal, against a surface shadowing itself
// One map's say: filtered by the hardware over its four nearest texels,
// fading out towards the edge of its area.
float inMap(sampler2DShadow map, mat4 viewProj, vec3 at) {
    vec3 p = (viewProj * vec4(at, 1.0)).xyz * 0.5 + 0.5;
    vec2 edge = abs(p.xy - 0.5);
    return mix(texture(map, vec3(p.xy, p.z - 0.0004)), 1.0, smoothstep(0.4, 0.5, max(edge.x, edge.y)));
}
// How much of the sun reaches a point.
float sunVisible(vec3 world, vec3 n) {
    vec3 at = world + n * uShadowOffset;
    return min(inMap(uShadowMap, uLightViewProj, at), inMap(uMovingShadowMap, uMovingViewProj, at));
}
#endif
vec3 shade(vec3 base, vec3 n, vec3 world, float specular, float shininess) {
    vec3 v = normalize(uEye - world);
    float diff = max(dot(n, uToLight), 0.0);
#ifdef SHADOWS
    diff *= sunVisible(world, n);
#endif
    // Sky light from above, warm bounce from below, and a fill so faces
    // turned from the sun keep their colour (a white van's back reads white
    // in its own shade, not grey).
    vec3 ambient = uAmbient * (1.15 * mix(vec3(0.5, 0.47, 0.42), uSkyColor * 0.8 + 0.3, n.y * 0.5 + 0.5) + 0.45 * max(dot(n, -uToLight), 0.0));
    vec3 h = normalize(uToLight + v);
    float shine = specular * pow(max(dot(n, h), 0.0), shininess) * step(0.0, diff) * min(diff * 4.0, 1.0);
    return base * (ambient + diff * uLightColor) + shine * uLightColor;
}
vec3 fogged(vec3 c, vec3 world) {
    float d = length(world - uEye);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(c, uFogColor, f);
}
)";

// Built once per material kind with KIND defined: a software renderer runs
// every side of a branch, so each program holds only its own surface.
inline constexpr const char* kMeshFragmentMain = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vShade;
flat in vec3 vScale;
out vec4 fragColor;
const int kPlain = 0, kPaint = 1, kGlass = 2, kLight = 3, kRoad = 4, kGrass = 5, kWater = 6, kFacade = 7, kPaving = 8;
// 1 inside [a, b], 0 outside, edges a pixel wide so rows of windows do not
// crawl in the distance.
float band(float x, float a, float b) {
    float w = fwidth(x) + 1e-4;
    return smoothstep(a - w, a + w, x) - smoothstep(b - w, b + w, x);
}
// Metres above the bottom of the part, and across its face.
float heightInPart() { return vLocal.y + 0.5 * vScale.y; }
// Walls of a building: rows of windows a floor apart with frames between,
// a door and shop windows on the ground floor, a plain parapet on top.
vec3 facade(vec3 base, vec3 n, out float glass) {
    glass = 0.0;
    if (abs(n.y) > 0.5) return base * (0.92 + 0.08 * noise(vWorld.xz * 0.9));
    bool onX = abs(n.x) > 0.5;
    float across = onX ? vScale.z : vScale.x;
    float u = (onX ? vLocal.z : vLocal.x) + 0.5 * across;
    float h = heightInPart();
    const float floorH = 3.2;
    float bays = max(1.0, floor(across / 2.8));
    float bay = across / bays;
    float fx = fract(u / bay), fy = fract(h / floorH);
    float storey = floor(h / floorH);
    float bayIndex = floor(u / bay);
    float top = step(vScale.y - 0.8, h);
    float win;
    if (storey < 1.0) {
        // The ground floor: a door in the middle bay, shop glass either side.
        float middle = floor(bays * 0.5);
        bool door = abs(bayIndex - middle) < 0.5;
        win = door ? band(fx, 0.3, 0.7) * band(h, -1.0, 2.4) : band(fx, 0.08, 0.92) * band(h, 0.5, 2.6);
        if (door) return mix(base * 0.9, vec3(0.28, 0.2, 0.14), win);
    } else {
        win = band(fx, 0.2, 0.8) * band(fy, 0.28, 0.82) * (1.0 - top);
    }
    // Too small on screen to draw one by one: the average of glass and wall.
    float far = smoothstep(0.25, 0.6, fwidth(h) / floorH);
    win = mix(win, 0.3 * (1.0 - top), far);
    float sill = band(fy, 0.22, 0.28) * (1.0 - top) * step(1.0, storey) * (1.0 - far);
    vec3 c = mix(base, base * 0.82, sill);
    // A few rooms have their lights on; most windows show the sky.
    float lit = step(0.86, hash(vec2(bayIndex, storey) + floor(vWorld.xz * 0.01)));
    vec3 pane = mix(vec3(0.2, 0.27, 0.34), uSkyColor * 0.55, 0.5 + 0.3 * hash(vec2(storey, bayIndex) * 1.7));
    pane = mix(pane, vec3(0.95, 0.85, 0.55), lit * 0.6);
    glass = win;
    return mix(c, pane, win);
}
// The top of a pavement is laid in stones a metre and a half square, each a
// shade of its own.
vec3 paving(vec3 base, vec3 n) {
    if (n.y < 0.5) return base;
    vec2 q = vWorld.xz / 1.5;
    vec2 f = abs(fract(q) - 0.5);
    float w = fwidth(q.x) + 1e-4;
    float joint = (1.0 - smoothstep(0.46 - w, 0.5, max(f.x, f.y))) ;
    float far = smoothstep(0.15, 0.4, w);
    float stone = 0.95 + 0.07 * hash(floor(q)) + 0.04 * noise(vWorld.xz * 2.3);
    return base * mix(mix(0.8, 1.0, joint) * stone, 0.96, far);
}
// Soft darkening where a tall part meets the ground.
float contact(vec3 n) {
    if (vScale.y < 3.0 || abs(n.y) > 0.5) return 1.0;
    return mix(0.6, 1.0, smoothstep(0.0, 1.8, heightInPart()));
}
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
    if (KIND == kLight) {
        c = base * 1.15;
        // A see-through glow: the mesh's shade is how strongly each point
        // glows, and it fades out close to the eye so it never fills the view.
        if (alpha < 0.99) {
            c = vColor.rgb * 1.15;
            alpha *= vShade * smoothstep(2.0, 9.0, length(uEye - vWorld));
        }
    } else if (KIND == kRoad) {
        c = shade(road(base, n), n, vWorld, 0.05, 8.0);
    } else if (KIND == kGrass) {
        float stripes = 0.93 + 0.07 * step(0.5, fract(vWorld.x * 0.08));
        c = shade(base * stripes * (0.85 + 0.2 * noise(vWorld.xz * 0.7)), n, vWorld, 0.0, 1.0);
    } else if (KIND == kWater) {
        vec3 wn = normalize(n + vec3(sin(vWorld.x * 0.9 + uTime * 1.7), 0.0, cos(vWorld.z * 0.8 + uTime * 1.3)) * 0.08);
        c = shade(base, wn, vWorld, 0.9, 80.0);
    } else if (KIND == kGlass) {
        vec3 v = normalize(uEye - vWorld);
        float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
        c = shade(base, n, vWorld, 1.0, 90.0) + uSkyColor * (0.08 + 0.4 * fres);
        alpha = max(min(alpha, 0.85), 0.62 + 0.3 * fres);
    } else if (KIND == kPaint) {
        vec3 v = normalize(uEye - vWorld);
        float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
        // Paint turned from the sun still catches the sky, so a white van's
        // shaded back reads white and not grey.
        float away = 1.0 - max(dot(n, uToLight), 0.0);
        c = shade(base, n, vWorld, 0.7, 60.0) + uSkyColor * 0.25 * fres +
            base * (uSkyColor * 0.3 + 0.35) * (2.0 * uAmbient * away);
    } else if (KIND == kFacade) {
        float glass;
        vec3 f = facade(base, n, glass);
        c = shade(f, n, vWorld, 0.08 + 0.6 * glass, mix(16.0, 70.0, glass)) * contact(n);
    } else if (KIND == kPaving) {
        c = shade(paving(base, n), n, vWorld, 0.08, 16.0);
    } else {
        c = shade(base, n, vWorld, 0.08, 16.0) * contact(n);
    }
    fragColor = vec4(fogged(c, vWorld), alpha);
}
)";

// The sun's depth pass: the same instances, positions only.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (mat4(iM0, iM1, iM2, iM3) * vec4(aPos, 1.0)); }
)";

// Empty because the rasterizer writes depth by itself, and the pass has no colour output to fill.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Scales the x and z of a flat quad by uSize about uCentre and ignores its y, so the quad must
// span x and z. With corners at -1 and 1, uSize is half the width of the ground. The pattern is
// drawn from vWorld, not from the quad's own coordinates, so the grid stays put in the world when
// uCentre moves along with the camera.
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

// gridLine turns a coordinate into its distance in metres from the nearest multiple of spacing:
// with spacing 5, coordinate 10 gives 0 and 12 gives 2. The line is a little over a pixel wide,
// and never under 4 cm, so it does not break up far away. Fading goes by w, the metres one pixel
// covers: the 5 m lines begin to fade at 0.25 and are gone at 1.25, while the 50 m lines last
// until 12.5. A 50 m line is also a 5 m line, so both darkenings apply there: 0.868 times 0.68,
// about 0.59 of the base colour.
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

// Uses the quad's x and y directly as clip coordinates, so corners at -1 and 1 fill the viewport
// whatever the camera does. With z equal to w the depth lands on the far plane, at 1.0 in the
// default range; a GL_LESS test against a buffer cleared to 1 would reject it.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
out vec2 vNdc;
void main() {
    vNdc = aPos.xy;
    gl_Position = vec4(aPos.xy, 1.0, 1.0);
}
)";

// Rebuilds the view ray of each pixel from the camera's axes, which must be unit length and at
// right angles. At the right edge, vNdc.x = 1 with uTan.x = 0.577 leans the ray 30 degrees off
// forward. The gradient goes by the ray's height: the horizon colour holds below -0.02 and the sky
// colour is reached at 0.45, about 27 degrees up. The two powers make a small bright sun, down to
// half about 3 degrees out, inside a wide faint glow that halves at about 19.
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

// Positions are already in world space, so there is no model matrix, and lines and particles must
// be made into triangles before they are uploaded. The inputs follow the order of EffectVertex,
// three floats of position and then four of colour. vWorld is passed on only for the fog distance.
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

// Effects are unlit: fog is the only thing applied from kLighting, so this program needs uEye,
// uFog and uFogColor set. Fog changes the colour but not the alpha, so a distant effect takes on
// the fog colour and stays as opaque as it was.
inline constexpr const char* kEffectFragmentMain = R"(
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() { fragColor = vec4(fogged(vColor.rgb, vWorld), vColor.a); }
)";

}  // namespace ct::shaders
