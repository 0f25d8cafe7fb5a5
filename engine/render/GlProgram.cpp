/*
 * Compiles a vertex and a fragment shader, links them into one GL program and remembers its
 * uniform locations. Any failure is logged and leaves the program at 0, which ok() reports;
 * nothing is thrown.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Shaders.h"

namespace gx {

namespace {

GLuint compile(std::string_view name, GLenum kind, std::string_view body, bool es) {
  std::string text = shaders::versioned(body, es);
  // GL is given no length below, so the text must end in a null, which a string_view does not
  // promise.
  const char* src = text.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // Longer driver messages are cut to fit, with the closing null kept.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::error(fmt::format("shader {} ({}): {}", name, kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertex, std::string_view fragment, bool es) {
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertex, es);
  // Compiled even if the vertex shader failed, so one run logs the errors of both.
  GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment, es);
  if (vs && fs) {
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[2048] = {};
      glGetProgramInfoLog(program_, sizeof log, nullptr, log);
      Log::error(fmt::format("shader {}: link failed: {}", name, log));
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // Linking is over, so the shaders can go; one still attached is only marked, and GL frees it
  // with the program.
  if (vs) glDeleteShader(vs);
  if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  // -1 stands for a name the program does not use, or for no program. It is cached like the
  // others, and GL silently ignores values set at -1.
  int location = program_ ? glGetUniformLocation(program_, name) : -1;
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace gx
