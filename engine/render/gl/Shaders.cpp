/*
 * Holds the GLSL for two programs: a mesh pass with lighting and shadow lookup, and a depth pass
 * that fills the shadow map it reads. Both place vertices with the same iModel and uLightViewProj,
 * which must match between the passes for shadows to line up.
 */
#include "engine/render/gl/Shaders.h"

namespace engine::shaders {

// A matrix attribute takes one location per column, so iModel fills 4 to 7 and iNormalMatrix 9 to
// 11, with iTint at 8 between them.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iTint;
layout(location = 9) in mat3 iNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = iNormalMatrix * aNormal;
    vUv = aUv * uUvScale + uUvOffset;
    vColor = aColor * iTint;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map count as lit. The depth bias against self-shadowing grows from
// 0.0008 facing the light to 0.0033 edge-on. Ambient is scaled from 0.7 for normals pointing down
// to 1.0 for those pointing up.
const char* const kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uLit;          // 0: colour x texture only
uniform int uShadowMode;   // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;

float ShadowFactor(vec3 n) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, -uLightDirection), 0.0, 1.0);
    float ref = p.z - (0.0008 + 0.0025 * slope);
    if (uShadowMode == 1) return texture(uShadowMap, vec3(p.xy, ref));
    // Nine filtered taps (each already a 2 x 2 comparison) a texel and a half apart.
    vec2 texel = 1.5 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, ref));
    return sum / 9.0;
}

void main() {
    vec4 albedo = texture(uTexture, vUv) * vColor;
    if (uLit == 0) {
        fragColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    float shadow = mix(1.0, ShadowFactor(n), uShadowStrength);
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    fragColor = vec4(albedo.rgb * (ambient + uLightColor * diffuse * shadow), albedo.a);
}
)";

// Uses locations 0 and 4 as the mesh shader does, so the same vertex and instance layout fits
// both.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPosition, 1.0); }
)";

// Writes no colour; the depth test stores the depth by itself.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

}  // namespace engine::shaders
