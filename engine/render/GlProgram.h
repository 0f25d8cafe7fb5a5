#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace gx {

// A linked vertex + fragment program. The sources carry no #version line: the right one
// (desktop 3.3 core or GLES 3.0) goes in front at load, so one text serves both.
class GlProgram {
 public:
  GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment, bool es);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool ok() const { return program_ != 0; }
  void use() const;
  int uniform(const char* name);

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace gx
