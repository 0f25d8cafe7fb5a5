#include "engine/ui/UiGlRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cstring>

#include "engine/render/Image.h"
#include "engine/ui/ImGuiContextScope.h"
#include "engine/ui/UiDrawer.h"

namespace gx {

namespace {

// Pictures nobody drew for this many frames give their texture back.
constexpr uint64_t kTextureIdleFrames = 600;

}  // namespace

UiGlRenderer::UiGlRenderer(UiDrawer& drawer) : drawer_(drawer) {
  ImGuiContextScope scope(drawer_.context());
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  bool es = version && std::strstr(version, "OpenGL ES");
  ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
}

UiGlRenderer::~UiGlRenderer() {
  ImGuiContextScope scope(drawer_.context());
  for (auto& [serial, texture] : textures_) glDeleteTextures(1, &texture.id);
  ImGui_ImplOpenGL3_Shutdown();
}

void UiGlRenderer::syncFonts() {
  ImGuiContextScope scope(drawer_.context());
  if (uploadedAtlas_ == drawer_.atlasVersion()) return;
  if (uploadedAtlas_ == 0) {
    // The backend's first frame makes its shaders, buffers and the font texture.
    ImGui_ImplOpenGL3_NewFrame();
  } else {
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
  }
  uploadedAtlas_ = drawer_.atlasVersion();
}

unsigned UiGlRenderer::textureFor(const Image& picture) {
  Texture& t = textures_[picture.id()];
  t.lastFrame = frame_;
  if (t.id != 0) return t.id;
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
  return t.id;
}

void UiGlRenderer::render(ImDrawData* data) {
  ++frame_;
  if (!data) return;
  // The lists name pictures by address; swap in their textures.
  std::unordered_map<const void*, unsigned> ids;
  for (const auto& picture : drawer_.pictures()) ids[picture.get()] = textureFor(*picture);
  for (int l = 0; l < data->CmdListsCount; ++l) {
    for (ImDrawCmd& cmd : data->CmdLists[l]->CmdBuffer) {
      if (auto it = ids.find(cmd.TextureId); it != ids.end()) {
        cmd.TextureId = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(it->second));
      }
    }
  }
  ImGuiContextScope scope(drawer_.context());
  ImGui_ImplOpenGL3_RenderDrawData(data);
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastFrame > kTextureIdleFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gx
