#pragma once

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

}  // namespace gx::shaders
