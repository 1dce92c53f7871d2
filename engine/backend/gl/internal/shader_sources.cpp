/*
 * Holds the GLSL text for three kinds of drawing: meshes, the sky behind them, and textured canvas
 * triangles placed by a single matrix. The mesh stages are one source cut to shape by preprocessor
 * defines, and they need the shading functions placed ahead of them. The texts have no #version
 * line, so one must be put in front when they are compiled. Stages are joined by the names and
 * types of their in and out variables, so a change to one of these has to be made on both sides
 * and under the same define.
 */
#include "engine/backend/gl/internal/shader_sources.h"

namespace engine::shader_sources {

// With fog factors 0.02 and -0.2, fog starts at distance 10 and is full at 60; distance 30 gives
// 0.4, and a fog colour alpha of 0.5 halves that to 0.2. In the toon branch a diffuse value equal
// to the threshold still takes the shade colour, and light plus ambient is capped at 1, so only
// emission can lift a surface above its base colour. Emission is added after the light, so it
// shows in the dark, but fog still covers it.
const char* const MESH_SHADING = R"(
uniform vec4 uFogColor;
// Fog = distance * x + y, clamped; both 0 without fog.
uniform vec2 uFogFactor;
#ifdef LIT
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uEmission;
#endif
#ifdef TOON
uniform vec4 uShadeColor;
uniform float uShadeThreshold;
#endif

// A surface of colour `base` taking `diffuse` of the light (ignored unlit).
vec3 Lit(vec3 base, float diffuse) {
#ifdef LIT
#ifdef TOON
    vec3 band = diffuse > uShadeThreshold ? vec3(1.0) : uShadeColor.rgb;
    return base * band * clamp(uLightColor + uAmbient, 0.0, 1.0) + uEmission.rgb;
#else
    return base * (uAmbient + uLightColor * diffuse) + uEmission.rgb;
#endif
#else
    return base;
#endif
}

vec3 Fogged(vec3 color, vec3 fromCamera) {
    float fog = clamp(length(fromCamera) * uFogFactor.x + uFogFactor.y, 0.0, 1.0);
    return mix(color, uFogColor.rgb, fog * uFogColor.a);
}
)";

// Attributes 4 to 7 are the columns of the model matrix. For grass, gl_VertexID modulo
// POINT_CORNERS picks the corner, so a tuft's corners need consecutive numbers starting at a
// multiple of that count. POINT_CORNERS must be five times an odd number of at least 3, or the
// blades lose their tips or divide by zero: with 35, each blade has 7 corners in 3 segments, and
// corner 13 is blade 1, local 6, its tip. The corner offset is added before the divide by w, so
// tufts shrink with distance. Fog uses the position from before the tuft is lifted.
const char* const MESH_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;

uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec4 uDissolveTexST;
#ifdef POINTS
uniform float uPointSize;
uniform float uPointScale;
uniform vec2 uPointProjection;
#endif
#if defined(GRASS) && defined(POINTS)
uniform float uTime;
uniform float uWindStrength;
uniform float uWindSpeed;

// A corner of one of five tapering blades in the tuft's square, which faces the camera: x runs
// 0..1 left to right, y bottom to top. A blade's tip leans with the wind, its base stays put.
vec2 BladeCorner(int corner, float sway) {
    const int perBlade = POINT_CORNERS / 5;
    const int segments = (perBlade - 1) / 2;
    int blade = corner / perBlade;
    int local = corner - blade * perBlade;
    int level = local / 2;
    float side = level == segments ? 0.0 : (local % 2 == 0 ? -1.0 : 1.0);
    float t = float(level) / float(segments);
    float k = float(blade) - 2.0;
    float height = 0.62 + 0.36 * fract(float(blade) * 0.618 + 0.35);
    float centre = 0.5 + 0.09 * k + (0.1 * k + sway) * t * t;
    return vec2(centre + side * 0.075 * (1.0 - t), height * t);
}
#endif

#ifdef LIT
uniform vec3 uLightDirection;
// The diffuse light of the front face and of the back face, worked out per vertex: on low-poly,
// mostly flat-shaded meshes it looks as light worked out per pixel, at a fraction of the cost.
out vec2 vDiffuse;
#endif

out vec3 vFromCamera;
out vec4 vColor;
out vec2 vUv;
out vec2 vNoiseUv;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vFromCamera = world.xyz - uCameraPosition;
#ifdef LIT
    // The cofactor matrix is the inverse transpose times the determinant: normals stay square to
    // the surface under non-uniform scale, and the determinant's sign turns them back out of a
    // mirrored model. A model flattened to no volume (a scale of 0) has no inverse and keeps no
    // normal.
    vec3 x = model[0].xyz, y = model[1].xyz, z = model[2].xyz;
    vec3 yz = cross(y, z);
    vec3 normal = mat3(yz, cross(z, x), cross(x, y)) * aNormal * sign(dot(x, yz));
    float lengthSquared = dot(normal, normal);
    float facing = dot(normal, uLightDirection) * inversesqrt(max(lengthSquared, 1e-30));
    // Geometry without a normal takes the full light on both faces.
    vDiffuse = lengthSquared > 0.0 ? max(vec2(facing, -facing), 0.0) : vec2(1.0);
#endif
    vColor = aColor * aTint;
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vNoiseUv = aUv * uDissolveTexST.xy + uDissolveTexST.zw;
#if defined(GRASS) && defined(POINTS)
    // Neighbouring tufts differ in shade and sway a little out of step, so a meadow does not tile.
    float hash = fract(sin(dot(world.xz, vec2(12.9898, 78.233))) * 43758.5453);
    float shade = 0.7 + 0.25 * dot(aColor.rgb, vec3(1.0 / 3.0)) + 0.2 * hash;
    float sway = uWindStrength * sin(uTime * uWindSpeed + world.x * 0.8 + world.z * 0.6 + hash);
    vec2 corner = BladeCorner(gl_VertexID % POINT_CORNERS, sway);
    // A tuft's light and fog are the same all over it and its shade runs straight from the roots
    // (darker) to the tips, so shading the corners and interpolating gives every pixel its colour.
    vec4 base = vec4(aTint.rgb * shade, aTint.a);
#ifndef NO_MAIN_TEXTURE
    base *= texture(uMainTex, vUv);
#endif
    base.rgb *= mix(0.7, 1.15, corner.y);
#ifdef LIT
    float diffuse = vDiffuse.x;  // its blades face the camera
#else
    float diffuse = 1.0;
#endif
    vColor = vec4(Fogged(Lit(base.rgb, diffuse), vFromCamera), base.a);
    // The tuft stands on its point rather than being centred on it; its corners lie in the view
    // plane, so it is the square a world-sized point sprite would cover.
    world.y += uPointSize * 0.5;
    gl_Position = uViewProjection * world;
    gl_Position.xy += (corner - 0.5) * uPointSize * uPointProjection;
#else
    gl_Position = uViewProjection * world;
#endif
#if defined(POINTS) && !defined(POINT_CORNERS)
    // World-sized points: the size shrinks with distance as the projection does.
    gl_PointSize = clamp(uPointSize * uPointScale / gl_Position.w, 1.0, 256.0);
#endif
}
)";

const char* const MESH_FRAGMENT = R"(
in vec3 vFromCamera;
in vec4 vColor;
in vec2 vUv;
in vec2 vNoiseUv;

uniform sampler2D uMainTex;
#ifdef LIT
in vec2 vDiffuse;
#endif
#ifdef ENABLE_DISSOLVE
uniform sampler2D uDissolveTex;
uniform float uDissolveAmount;
uniform vec4 uDissolveEdgeColor;
uniform float uDissolveEdgeWidth;
#endif

layout(location = 0) out vec4 fragColor;

#ifdef DROPLET_SHAPE
// A drop of water over the texture square: a disc fading to its rim, brighter at a spot up and to
// the left where it catches the light; nothing outside the disc.
vec4 Droplet(vec2 uv) {
    float rim = max(1.0 - length(uv * 2.0 - 1.0), 0.0);
    // rim^0.8 to within 0.012, from square roots, which a software renderer does far faster than pow.
    float falloff = sqrt(rim * sqrt(rim)) * (0.9 + 0.1 * rim);
    float spot = max(1.0 - length(uv - vec2(0.35, 0.65)) * 4.55, 0.0);
    return vec4(0.35 + 0.65 * spot, 0.72 + 0.28 * spot, 1.0, min(1.2 * falloff, 1.0));
}
#endif

void main() {
#if defined(GRASS) && defined(POINTS)
    fragColor = vColor;
#else
#if defined(POINTS) && !defined(POINT_CORNERS)
    vec2 d = vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y) * 2.0 - 1.0;
    if (dot(d, d) > 1.0) discard;
#endif
#ifdef DROPLET_SHAPE
    vec4 base = Droplet(vUv) * vColor;
#elif defined(NO_MAIN_TEXTURE)
    vec4 base = vColor;
#else
    vec4 base = texture(uMainTex, vUv) * vColor;
#endif
#if defined(SOFT_DISC) && !defined(DROPLET_SHAPE)
    base.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
#endif
    vec3 glow = vec3(0.0);
#ifdef ENABLE_DISSOLVE
    float noise = texture(uDissolveTex, vNoiseUv).r;
    // 0 keeps every fragment and 1 removes every one, the brightest noise included.
    if (uDissolveAmount >= 1.0 || noise < uDissolveAmount) discard;
    if (uDissolveAmount > 0.0 && noise < uDissolveAmount + uDissolveEdgeWidth) glow = uDissolveEdgeColor.rgb;
#endif
#ifdef LIT
    float diffuse = gl_FrontFacing ? vDiffuse.x : vDiffuse.y;
#else
    float diffuse = 1.0;
#endif
    fragColor = vec4(Fogged(Lit(base.rgb, diffuse) + glow, vFromCamera), base.a);
#endif
}
)";

// Needs a draw of three vertices and no attributes: numbers 0, 1 and 2 become clip corners (-1,
// -1), (3, -1) and (-1, 3), whose triangle contains the whole screen. With z equal to w the depth
// is 1, the same as a buffer cleared to 1, so the depth test must accept equal values; GL_LESS
// would reject the whole sky.
const char* const SKY_VERTEX = R"(
uniform mat4 uInverseViewProjection;

out vec3 vRay;

void main() {
    // One triangle that covers the screen, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 clip = p * 2.0 - 1.0;
    // From the near plane to the far one: for a perspective or orthographic camera this is
    // linear across the screen, so it interpolates exactly.
    vec4 nearPoint = uInverseViewProjection * vec4(clip, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(clip, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane: drawn after the opaque pass, the depth test leaves only the pixels
    // nothing else covers.
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// The ray arrives with its length varying across the screen, so it is normalised per pixel here.
// Directions at or below the horizon clamp to 0 and take the plain horizon colour. The square root
// makes the change quick near the horizon: a height of 0.25 is already an even mix of both
// colours. Alpha is written as 1, whatever the alpha of the two uniforms.
const char* const SKY_FRAGMENT = R"(
in vec3 vRay;

uniform vec4 uSkyColor;
uniform vec4 uHorizonColor;

layout(location = 0) out vec4 fragColor;

void main() {
    float up = clamp(vRay.y * inversesqrt(dot(vRay, vRay)), 0.0, 1.0);
    fragColor = vec4(mix(uHorizonColor.rgb, uSkyColor.rgb, sqrt(up)), 1.0);
}
)";

// The attribute slots differ from those of the mesh stage, with coordinates at 1 and colour at 2,
// so a vertex layout set up for meshes does not fit here. Positions go through the one matrix with
// no model matrix or tint.
const char* const CANVAS_VERTEX = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uMatrix;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// All four channels multiply, with no light or fog. An opaque white texture leaves the vertex
// colour as it is. A coverage page from GlTextureCache reads as white with the coverage in alpha,
// so coverage 0.5 under a vertex alpha of 0.8 gives 0.4.
const char* const CANVAS_FRAGMENT = R"(
in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::shader_sources
