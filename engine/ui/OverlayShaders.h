#pragma once

#include <span>

#include "engine/render/Shaders.h"

// The interface's programs, in the subset GLSL 3.30 core and GLSL ES 3.00 share (GlProgram
// adds the version line). Attributes follow ImGui's vertex: position, uv, colour.
namespace gx::overlay_shaders {

extern const std::string_view kTexturedVertex;
extern const std::string_view kTexturedFragment;
extern const std::string_view kPlainVertex;
extern const std::string_view kPlainFragment;

// Both programs, so the build compiles them for both targets without a GPU (tools/shaders).
std::span<const shaders::ProgramSource> programs();

}  // namespace gx::overlay_shaders
