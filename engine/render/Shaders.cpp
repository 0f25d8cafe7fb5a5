#include "engine/render/Shaders.h"

namespace gx::shaders {

// Lighting, the shadow map's coordinates and the fog's depth are worked out per vertex
// where they are affine in the position (or constant over a flat face, as on every
// low-poly face we draw), so a pixel interpolates eight numbers and pays for one shadow
// comparison: a software rasteriser spends most of a frame here.
const std::string_view kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColour;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uTowardsSun;
uniform vec4 uFogPlane;
uniform float uShadowNormalOffset;
out vec3 vColour;
out float vDirect;
out float vFog;
out vec3 vShadow;
out vec2 vUv;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vColour = aColour.rgb * iColour.rgb;
  vec3 normal = normalize(mat3(model) * aNormal);
  vDirect = max(dot(normal, uTowardsSun), 0.0);
  vFog = dot(uFogPlane.xyz, world.xyz) + uFogPlane.w;
  // Looked up off the surface along its normal, the further the more it turns from the sun:
  // a face at a grazing angle to the rays crosses several of the map's depths within one
  // texel, and no fixed offset keeps it from shadowing itself in stripes.
  vShadow = (uShadowMatrix * vec4(world.xyz + normal * (uShadowNormalOffset * (1.0 - vDirect)), 1.0)).xyz;
  vUv = aUv;
  gl_Position = uViewProjection * world;
}
)";

const std::string_view kLitFragment = R"(
in vec3 vColour;
in float vDirect;
in float vFog;
#ifdef GX_SHADOWED
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef GX_TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
uniform vec3 uSunColour;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
#ifdef GX_TEXTURED
  vec3 albedo = texture(uMainTex, vUv).rgb * vColour;
#else
  vec3 albedo = vColour;
#endif
  float direct = vDirect;
#ifdef GX_SHADOWED
  if (direct > 0.0 && vShadow.x > 0.0 && vShadow.x < 1.0 && vShadow.y > 0.0 && vShadow.y < 1.0 && vShadow.z < 1.0) {
    direct *= texture(uShadowMap, vShadow);
  }
#endif
  vec3 colour = albedo * (uAmbient + uSunColour * direct);
  fragColour = vec4(mix(colour, uFogColour, clamp(vFog, 0.0, 1.0)), 1.0);
}
)";

const std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
}
)";

const std::string_view kShadowFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// One triangle over the whole viewport; the view ray of each pixel picks the gradient.
const std::string_view kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 far = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const std::string_view kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
out vec4 fragColour;
void main() {
  float y = normalize(vRay).y;
  vec3 colour = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, pow(y, 0.6)) : mix(uSkyHorizon, uSkyGround, min(-y * 4.0, 1.0));
  fragColour = vec4(colour, 1.0);
}
)";

const std::string_view kBillboardVertex = R"(
layout(location = 0) in vec4 iPositionSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in float iRotation;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out vec4 vColour;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  float c = cos(iRotation);
  float s = sin(iRotation);
  vec2 turned = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y) * iPositionSize.w;
  vec3 world = iPositionSize.xyz + uCameraRight * turned.x + uCameraUp * turned.y;
  vUv = corner + 0.5;
  vColour = iColour;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const std::string_view kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uMainTex;
out vec4 fragColour;
void main() {
  fragColour = texture(uMainTex, vUv) * vColour;
}
)";

// Only people wear pictures; everything else is coloured in its vertices and skips the
// texture fetch, which a software rasteriser pays for in every pixel. Without shadows the
// comparison and its coordinates are compiled out, not skipped at run time.
const std::string_view kTexturedDefine = "#define GX_TEXTURED\n";
const std::string_view kShadowedDefine = "#define GX_SHADOWED\n";
const std::string_view kTexturedShadowedDefines = "#define GX_TEXTURED\n#define GX_SHADOWED\n";

namespace {

constexpr std::string_view kDesktopHeader = "#version 330 core\n";
constexpr std::string_view kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";

const ProgramSource kPrograms[] = {
    {"lit", kLitVertex, kLitFragment, {}},
    {"lit textured", kLitVertex, kLitFragment, kTexturedDefine},
    {"lit shadowed", kLitVertex, kLitFragment, kShadowedDefine},
    {"lit textured shadowed", kLitVertex, kLitFragment, kTexturedShadowedDefines},
    {"shadow", kShadowVertex, kShadowFragment, {}},
    {"sky", kSkyVertex, kSkyFragment, {}},
    {"billboard", kBillboardVertex, kBillboardFragment, {}},
};

}  // namespace

std::span<const ProgramSource> programs() { return kPrograms; }

std::string versioned(std::string_view body, bool es) {
  std::string text(es ? kEsHeader : kDesktopHeader);
  text += body;
  return text;
}

}  // namespace gx::shaders
