#pragma once

#include <imgui.h>

namespace gx {

// Makes an ImGui context current for a scope: each runtime (tests run several) has its own.
class ImGuiContextScope {
 public:
  explicit ImGuiContextScope(ImGuiContext* c) : previous_(ImGui::GetCurrentContext()) {
    ImGui::SetCurrentContext(c);
  }
  ~ImGuiContextScope() { ImGui::SetCurrentContext(previous_); }
  ImGuiContextScope(const ImGuiContextScope&) = delete;
  ImGuiContextScope& operator=(const ImGuiContextScope&) = delete;

 private:
  ImGuiContext* previous_;
};

}  // namespace gx
