/*
 * Copies Dear ImGui's draw data into GL buffers and issues it as indexed triangle draws, changing
 * GL state only where one draw differs from the one before. syncFonts must have uploaded an atlas
 * before render draws anything. Within render, picture textures are found or made first,
 * OverlayDraws then turns the lists into draws, and only after that is the caller's state
 * recorded, the buffers filled and the draws issued. Textures live across frames under their
 * picture's id, stamped with a frame counter that the sweep at the end of render uses to free idle
 * ones.
 */
#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/render/GlProgram.h"
#include "engine/render/Image.h"
#include "engine/ui/ImGuiContextScope.h"
#include "engine/ui/OverlayShaders.h"
#include "engine/ui/UiDrawer.h"

namespace gx {

namespace {

// Pictures nobody drew for this many frames give their texture back.
constexpr uint64_t kTextureIdleFrames = 600;

// The GL state the overlay changes, put back afterwards for whatever draws next.
struct SavedState {
  GLint program = 0, vao = 0, arrayBuffer = 0, texture = 0, activeTexture = 0;
  GLboolean blend = GL_FALSE, cull = GL_FALSE, depth = GL_FALSE, scissor = GL_FALSE, stencil = GL_FALSE;
  GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0, blendEqRgb = 0, blendEqAlpha = 0;

  SavedState() {
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
    // The 2D binding belongs to the active unit, so the caller's unit is read first and unit 0
    // selected before its texture is read. Unit 0 then stays active, which render's texture binds
    // rely on.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    blend = glIsEnabled(GL_BLEND);
    cull = glIsEnabled(GL_CULL_FACE);
    depth = glIsEnabled(GL_DEPTH_TEST);
    scissor = glIsEnabled(GL_SCISSOR_TEST);
    stencil = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
  }
  ~SavedState() {
    glUseProgram(static_cast<GLuint>(program));
    // The index buffer binding is part of the vertex array, so it comes back with it; the
    // GL_ARRAY_BUFFER binding is not and needs its own restore.
    glBindVertexArray(static_cast<GLuint>(vao));
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    // Unit 0 is still active here, so the texture goes back where it was read; switching units
    // first would bind it to the wrong one.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    glActiveTexture(static_cast<GLenum>(activeTexture));
    auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
    set(GL_BLEND, blend);
    set(GL_CULL_FACE, cull);
    set(GL_DEPTH_TEST, depth);
    set(GL_SCISSOR_TEST, scissor);
    set(GL_STENCIL_TEST, stencil);
    glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                        static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
  }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

UiGlRenderer::UiGlRenderer(UiDrawer& drawer) : drawer_(drawer) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // GLES version strings start with "OpenGL ES"; a null string counts as desktop GL.
  const bool es = version && std::strstr(version, "OpenGL ES");
  textured_ = std::make_unique<GlProgram>("overlay textured", overlay_shaders::kTexturedVertex,
                                          overlay_shaders::kTexturedFragment, es);
  plain_ = std::make_unique<GlProgram>("overlay plain", overlay_shaders::kPlainVertex,
                                       overlay_shaders::kPlainFragment, es);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  if (textured_->ok()) {
    // glUniform1i acts on the program in use, so ours is made current for a moment. The sampler
    // value stays with the program, so setting unit 0 once is enough.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    textured_->use();
    glUniform1i(textured_->uniform("uTexture"), 0);
    glUseProgram(static_cast<GLuint>(previous));
  }
}

UiGlRenderer::~UiGlRenderer() {
  for (auto& [serial, texture] : textures_) glDeleteTextures(1, &texture.id);
  if (atlasTexture_) glDeleteTextures(1, &atlasTexture_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vao_);
}

void UiGlRenderer::syncFonts() {
  // Both version counters start at 0, so the version alone would look up to date before the first
  // upload; the texture check forces that one.
  if (uploadedAtlas_ == drawer_.atlasVersion() && atlasTexture_) return;
  ImGuiContextScope scope(drawer_.context());
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  // One byte a texel: glyphs are white, so the texture is read as (1, 1, 1, coverage).
  ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  if (!atlasTexture_) glGenTextures(1, &atlasTexture_);
  glBindTexture(GL_TEXTURE_2D, atlasTexture_);
  // No mipmaps are uploaded, and GL's default minifying filter needs them, so without this the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
  // Rows are tightly packed single bytes; with the default alignment of 4, a width such as 510
  // would be read as 512 bytes a row and the glyphs would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  uploadedAtlas_ = drawer_.atlasVersion();
}

// Uploads the pixels on the first call for a picture id and afterwards only refreshes the frame
// stamp. The reference outlives later insertions, since unordered_map never moves its elements,
// but not the erasing of its entry.
UiGlRenderer::Texture& UiGlRenderer::textureFor(const Image& picture) {
  Texture& t = textures_[picture.id()];
  t.lastFrame = frame_;
  if (t.id != 0) return t;
  GLint previous = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.size().x, picture.size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.pixels().data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
  t.opaque = drawer_.opaque(picture);
  return t;
}

// Packs all lists back to back into the two buffers, which must already be bound. With 20-byte
// vertices, lists of 100 and 50 vertices take 3000 bytes and the second starts at byte 2000.
void UiGlRenderer::upload(const ImDrawData& data) {
  const auto vertexBytes = static_cast<GLsizeiptr>(data.TotalVtxCount) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
  const auto indexBytes = static_cast<GLsizeiptr>(data.TotalIdxCount) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx));
  // Fresh storage each frame, so the driver never waits for the last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, vertexBytes, nullptr, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, nullptr, GL_STREAM_DRAW);
  GLintptr vertexAt = 0, indexAt = 0;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const auto v = static_cast<GLsizeiptr>(list.VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert));
    const auto i = static_cast<GLsizeiptr>(list.IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx));
    glBufferSubData(GL_ARRAY_BUFFER, vertexAt, v, list.VtxBuffer.Data);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, indexAt, i, list.IdxBuffer.Data);
    vertexAt += v;
    indexAt += i;
  }
}

// Indices count from a draw's first vertex; GLES 3.0 has no base-vertex draw, so the
// attributes start there instead.
void UiGlRenderer::pointAttributes(unsigned firstVertex) {
  constexpr auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  // Counted from the start of the whole vertex buffer, not of one list. With 20-byte vertices,
  // firstVertex 100 gives base 2000, so uv, 8 bytes in, is read from 2008.
  const size_t base = static_cast<size_t>(firstVertex) * sizeof(ImDrawVert);
  auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
  // Each pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so vertexBuffer_ has
  // to be bound before the call.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ImDrawVert, uv)));
  // Normalised, so colour bytes 0 to 255 reach the shader as 0 to 1.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(ImDrawVert, col)));
}

void UiGlRenderer::render(ImDrawData* data) {
  // Counts calls even when nothing is drawn, so unused pictures keep ageing.
  ++frame_;
  drawn_ = data;
  if (data && data->TotalIdxCount > 0 && textured_->ok() && plain_->ok() && atlasTexture_) {
    // The lists name pictures by address.
    std::unordered_map<const void*, Texture*> pictures;
    for (const auto& picture : drawer_.pictures()) pictures[picture.get()] = &textureFor(*picture);
    // Display units times scale gives pixels: 800x600 at scale 2 is 1600x1200.
    const glm::ivec2 framebuffer(static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x),
                                 static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y));
    // Ids that are not pictures, such as the font atlas, answer false here.
    draws_.build(*data, framebuffer, [&pictures](const void* id) {
      auto it = pictures.find(id);
      return it != pictures.end() && it->second->opaque;
    });

    // Its destructor runs at the end of this block, after the last draw, so the state it records
    // must not be changed above this line.
    SavedState saved;
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha uses GL_ONE so that coverage adds up properly: alpha 0.5 over an opaque pixel stays
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Column by column, mapping the display rectangle to clip space with y flipped. For 800x600 at
    // the origin, (0, 0) lands on (-1, 1) and (800, 600) on (1, -1).
    const float projection[16] = {2.f / (r - l), 0.f, 0.f, 0.f, 0.f, 2.f / (t - b), 0.f, 0.f,
                                  0.f, 0.f, -1.f, 0.f, (r + l) / (l - r), (t + b) / (b - t), 0.f, 1.f};
    for (GlProgram* p : {textured_.get(), plain_.get()}) {
      p->use();
      glUniformMatrix4fv(p->uniform("uProjection"), 1, GL_FALSE, projection);
    }
    // Bound before the index buffer and the attribute enables, because both are stored in the
    // bound vertex array and would otherwise change the caller's.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    upload(*data);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);

    // The previous draw, against which each state is compared; null makes the first draw set
    // everything it needs.
    const OverlayDraw* last = nullptr;
    for (const OverlayDraw& d : draws_.draws()) {
      const bool plain = d.texture == UiDrawer::kPlainTexture;
      if (!last || (last->texture == UiDrawer::kPlainTexture) != plain) (plain ? plain_ : textured_)->use();
      if (!last || last->texture != d.texture) {
        GLuint id = atlasTexture_;
        // Ids not found among the pictures fall back to the atlas. Plain draws skip the bind, and
        // a textured draw after one binds again because the ids differ.
        if (auto it = pictures.find(d.texture); it != pictures.end()) id = it->second->id;
        if (!plain) glBindTexture(GL_TEXTURE_2D, id);
      }
      if (!last || last->blend != d.blend) d.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      // The last two components are width and height, as glScissor takes them, not a far corner.
      if (!last || last->scissor != d.scissor) glScissor(d.scissor.x, d.scissor.y, d.scissor.z, d.scissor.w);
      if (!last || last->firstVertex != d.firstVertex) pointAttributes(d.firstVertex);
      // The last argument is a byte offset into the index buffer: firstIndex 300 with 2-byte
      // indices is 600.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<size_t>(d.firstIndex) * sizeof(ImDrawIdx)));
      last = &d;
    }
    glBindVertexArray(0);
  }
  // Runs after drawing, when no pointers into the map are in use. A picture last listed in frame
  // 100 goes in frame 701.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastFrame > kTextureIdleFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Reads the draw data through the pointer render kept, not a copy, so that data must still be
// alive. A null pointer, as before the first render, gives an empty census.
OverlayCensus UiGlRenderer::census() const { return drawn_ ? draws_.census(*drawn_) : OverlayCensus{}; }

}  // namespace gx
