/*
 * Holds the GLSL for a textured and a plain program and lists both in one table. Colour stays at
 * location 2 in each, so the same vertex layout feeds either one.
 */
#include "engine/ui/OverlayShaders.h"

namespace gx::overlay_shaders {

const std::string_view kTexturedVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
  vUv = aUv;
  vColour = aColour;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Texel and vertex colour are multiplied, alpha included, so a white texel leaves the vertex
// colour unchanged.
const std::string_view kTexturedFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
out vec4 fragColour;
void main() {
  fragColour = vColour * texture(uTexture, vUv);
}
)";

// Panels, bars and buttons: the colour alone, without a texture to read or a uv to carry.
const std::string_view kPlainVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec4 vColour;
void main() {
  vColour = aColour;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const std::string_view kPlainFragment = R"(
in vec4 vColour;
out vec4 fragColour;
void main() {
  fragColour = vColour;
}
)";

namespace {

const shaders::ProgramSource kPrograms[] = {
    {"overlay textured", kTexturedVertex, kTexturedFragment, {}},
    {"overlay plain", kPlainVertex, kPlainFragment, {}},
};

}  // namespace

// The span points at a static array, so callers may keep it for the whole run.
std::span<const shaders::ProgramSource> programs() { return kPrograms; }

}  // namespace gx::overlay_shaders
