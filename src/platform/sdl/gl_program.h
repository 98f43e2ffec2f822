#pragma once
// A linked GLES 3 shader program (RAII) with cached uniform locations.
#include <string>
#include <string_view>
#include <unordered_map>

#include <GLES3/gl3.h>

namespace ld::sdl {

class ProgramBinaries;

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links (or loads the binary kept from an earlier start, see SetBinaries); on
  // failure logs the driver's message under "Renderer" and returns false.
  bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
  void Use() const { glUseProgram(program_); }
  GLint Uniform(const char* name);
  bool valid() const { return program_ != 0; }
  // Programs compiled so far in the process (whether they linked or not; a kept binary loaded is
  // not one): a frame that compiled one can hand the compiler's memory back after it
  // (glReleaseShaderCompiler).
  static int compiles() { return compiles_; }
  // Where built programs are kept and looked for (null: nowhere); the window's session sets it
  // while its GL context lives.
  static void SetBinaries(ProgramBinaries* binaries) { binaries_ = binaries; }

 private:
  static inline int compiles_ = 0;
  static inline ProgramBinaries* binaries_ = nullptr;
  GLuint program_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace ld::sdl
