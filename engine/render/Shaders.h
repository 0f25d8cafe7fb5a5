#pragma once

#include <span>
#include <string>
#include <string_view>

// GLSL bodies in the subset GLSL 3.30 core and GLSL ES 3.00 share; GlProgram adds the
// version line. Attribute locations match GlMeshCache and the instance layout.
namespace gx::shaders {

extern const std::string_view kLitVertex;
extern const std::string_view kLitFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kBillboardVertex;
extern const std::string_view kBillboardFragment;
// Go before the lit fragment body for surfaces that carry a picture, for a sun that casts
// shadows, and for both.
extern const std::string_view kTexturedDefine;
extern const std::string_view kShadowedDefine;
extern const std::string_view kTexturedShadowedDefines;

struct ProgramSource {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
  std::string_view fragmentDefines;  // before the fragment body, after the version line
};

// Every program the renderer links, so the build can compile each one for both targets
// without a GPU (tools/shaders).
std::span<const ProgramSource> programs();

// The text the driver gets: the version line (and the ES precisions) before the body.
std::string versioned(std::string_view body, bool es);

}  // namespace gx::shaders
