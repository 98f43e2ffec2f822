/*
 * Builds a GL program from two shader sources, or restores it from a stored binary, and answers
 * uniform lookups from a cache. Build tries the shared binary store first when one is set and
 * enabled; otherwise, or when that load fails, it compiles both stages, links them and offers the
 * result to the store. A GL context must be current throughout, also when a built program is
 * destroyed.
 */
#include "platform/sdl/gl_program.h"

#include <vector>

#include "platform/engine/log.h"
#include "platform/sdl/program_binaries.h"

namespace ld::sdl {
namespace {

// The driver's message about a shader or a program, read with its pair of calls
// (glGetShaderiv and glGetShaderInfoLog, or glGetProgramiv and glGetProgramInfoLog).
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed byte, so a driver with no message (length 0) gives an empty string.
  std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
  getLog(object, length, nullptr, log.data());
  return log.data();
}

GLuint Compile(std::string_view name, GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    engine::LogError("Renderer",
                     std::string(name) + (kind == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                         " shader: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
  name_ = name;
  if (binaries_ && binaries_->enabled()) {
    program_ = glCreateProgram();
    if (binaries_->Load(program_, vertexSource, fragmentSource)) return true;
    glDeleteProgram(program_);
    program_ = 0;
  }
  ++compiles_;
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  // Both stages are compiled before this test, so one Build logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Attribute locations take effect at link time, so they are bound before it, as is the
  // retrievable hint below.
  glBindAttribLocation(program_, 0, "aPosition");
  glBindAttribLocation(program_, 1, "aNormal");
  glBindAttribLocation(program_, 2, "aUv");
  if (binaries_ && binaries_->enabled())
    glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program_);
  // The program still has the shaders attached, so GL only marks them here and frees them when the
  // program goes.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    engine::LogError("Renderer", std::string(name) + " link: " +
                                     InfoLog(program_, glGetProgramiv, glGetProgramInfoLog));
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  if (binaries_) binaries_->Store(program_, vertexSource, fragmentSource);
  return true;
}

GLint GlProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, name);
  // A name the program lacks is kept as -1 too, so it is asked for once; glUniform calls ignore
  // that location.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace ld::sdl
