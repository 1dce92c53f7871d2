#include "engine/backend/gl/internal/shader_sources.h"

namespace engine::shader_sources {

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
uniform vec4 uMainTexST;
uniform vec4 uDissolveTexST;
#ifdef POINTS
uniform float uPointSize;
uniform float uPointScale;
#endif
#ifdef GRASS
uniform float uTime;
uniform float uWindStrength;
uniform float uWindSpeed;
out float vSway;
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
    vColor = vec4(aTint.rgb * shade, aTint.a);
    vSway = uWindStrength * sin(uTime * uWindSpeed + world.x * 0.8 + world.z * 0.6 + hash);
    // The tuft stands on its point rather than being centred on it.
    world.y += uPointSize * 0.5;
#endif
    gl_Position = uViewProjection * world;
#ifdef POINTS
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
uniform vec4 uFogColor;
// Fog = distance * x + y, clamped; both 0 without fog.
uniform vec2 uFogFactor;
#ifdef LIT
in vec2 vDiffuse;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uEmission;
#endif
#ifdef TOON
uniform vec4 uShadeColor;
uniform float uShadeThreshold;
#endif
#ifdef ENABLE_DISSOLVE
uniform sampler2D uDissolveTex;
uniform float uDissolveAmount;
uniform vec4 uDissolveEdgeColor;
uniform float uDissolveEdgeWidth;
#endif

layout(location = 0) out vec4 fragColor;

#ifdef GRASS
in float vSway;
// Five tapering blades in the point's square, p running 0..1 left to right and bottom to top;
// the tips lean with the wind, the bases stay put.
bool InTuft(vec2 p, float sway) {
    for (int i = 0; i < 5; ++i) {
        float k = float(i) - 2.0;
        float height = 0.62 + 0.36 * fract(float(i) * 0.618 + 0.35);
        if (p.y > height) continue;
        float t = p.y / height;
        float centre = 0.5 + 0.09 * k + (0.1 * k + sway) * t * t;
        if (abs(p.x - centre) < 0.075 * (1.0 - t)) return true;
    }
    return false;
}
#endif

void main() {
#ifdef POINTS
    vec2 pc = vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y);
#ifdef GRASS
    if (!InTuft(pc, vSway)) discard;
#else
    vec2 d = pc * 2.0 - 1.0;
    if (dot(d, d) > 1.0) discard;
#endif
#endif
#ifdef NO_MAIN_TEXTURE
    vec4 base = vColor;
#else
    vec4 base = texture(uMainTex, vUv) * vColor;
#endif
#if defined(GRASS) && defined(POINTS)
    // Darker at the roots, light at the tips.
    base.rgb *= mix(0.7, 1.15, pc.y);
#endif
#ifdef SOFT_DISC
    base.a *= 1.0 - smoothstep(0.4, 1.0, length(vUv * 2.0 - 1.0));
#endif
    vec3 glow = vec3(0.0);
#ifdef ENABLE_DISSOLVE
    float noise = texture(uDissolveTex, vNoiseUv).r;
    // 0 keeps every fragment and 1 removes every one, the brightest noise included.
    if (uDissolveAmount >= 1.0 || noise < uDissolveAmount) discard;
    if (uDissolveAmount > 0.0 && noise < uDissolveAmount + uDissolveEdgeWidth) glow = uDissolveEdgeColor.rgb;
#endif
    vec3 color = base.rgb;
#ifdef LIT
    float diffuse = gl_FrontFacing ? vDiffuse.x : vDiffuse.y;
#ifdef TOON
    vec3 band = diffuse > uShadeThreshold ? vec3(1.0) : uShadeColor.rgb;
    color = base.rgb * band * clamp(uLightColor + uAmbient, 0.0, 1.0);
#else
    color = base.rgb * (uAmbient + uLightColor * diffuse);
#endif
    color += uEmission.rgb;
#endif
    color += glow;
    float fog = clamp(length(vFromCamera) * uFogFactor.x + uFogFactor.y, 0.0, 1.0);
    color = mix(color, uFogColor.rgb, fog * uFogColor.a);
    fragColor = vec4(color, base.a);
}
)";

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
