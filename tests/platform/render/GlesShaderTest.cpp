#include <SDL.h>
#include <epoxy/gl.h>  // types and function pointer typedefs only: calls go through SDL here
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../support/LeakCheckPause.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ShaderSource.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/UiShaders.h"

namespace engine {
namespace {

// Compiles and links with the context's own entry points (the GL loader need not know GLES).
// Returns the driver's complaint, or "" when the program links.
std::string BuildProgram(const std::string& vertex, const std::string& fragment) {
  const auto load = [](const char* name) { return SDL_GL_GetProcAddress(name); };
  const auto create_shader = reinterpret_cast<PFNGLCREATESHADERPROC>(load("glCreateShader"));
  const auto source = reinterpret_cast<PFNGLSHADERSOURCEPROC>(load("glShaderSource"));
  const auto compile = reinterpret_cast<PFNGLCOMPILESHADERPROC>(load("glCompileShader"));
  const auto shader_iv = reinterpret_cast<PFNGLGETSHADERIVPROC>(load("glGetShaderiv"));
  const auto shader_log = reinterpret_cast<PFNGLGETSHADERINFOLOGPROC>(load("glGetShaderInfoLog"));
  const auto create_program = reinterpret_cast<PFNGLCREATEPROGRAMPROC>(load("glCreateProgram"));
  const auto attach = reinterpret_cast<PFNGLATTACHSHADERPROC>(load("glAttachShader"));
  const auto link = reinterpret_cast<PFNGLLINKPROGRAMPROC>(load("glLinkProgram"));
  const auto program_iv = reinterpret_cast<PFNGLGETPROGRAMIVPROC>(load("glGetProgramiv"));
  const GLuint program = create_program();
  for (const auto& [stage, text] :
       {std::pair{GL_VERTEX_SHADER, &vertex}, std::pair{GL_FRAGMENT_SHADER, &fragment}}) {
    const GLuint shader = create_shader(stage);
    const char* chars = text->c_str();
    source(shader, 1, &chars, nullptr);
    compile(shader);
    GLint ok = 0;
    shader_iv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char message[2048] = {};
      shader_log(shader, sizeof message, nullptr, message);
      return message;
    }
    attach(program, shader);
  }
  link(program);
  GLint linked = 0;
  program_iv(program, GL_LINK_STATUS, &linked);
  return linked ? "" : "link failed";
}

// A GLES 3.0 context (what phones and browsers have) made current for one test; empty when the
// machine has none.
class GlesContext {
 public:
  GlesContext() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("gles", 0, 0, 16, 16, SDL_WINDOW_OPENGL);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
  }
  ~GlesContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_GL_ResetAttributes();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  explicit operator bool() const { return context_ != nullptr; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// The shaders are written once for both dialects: they must build on a GLES 3.0 context as they
// do on desktop GL 3.3.
TEST(GlesShaderTest, SceneAndUiShadersBuildOnGles30) {
  const LeakCheckPause pause;
  const GlesContext context;
  if (!context) GTEST_SKIP() << "no GLES 3.0 context";
  EXPECT_EQ(BuildProgram(SceneVertexShader(ShaderDialect::Gles30),
                         SceneFragmentShader(ShaderDialect::Gles30)),
            "");
  EXPECT_EQ(
      BuildProgram(UiVertexShader(ShaderDialect::Gles30), UiFragmentShader(ShaderDialect::Gles30)),
      "");
}

// Both renderers read their dialect from the context they find: on a GLES context neither
// may hand the driver a desktop "#version 330 core" shader.
TEST(GlesShaderTest, RenderersChooseTheDialectOfTheirContext) {
  const LeakCheckPause pause;
  const GlesContext context;
  if (!context) GTEST_SKIP() << "no GLES 3.0 context";
  EXPECT_EQ(CurrentContextDialect(), ShaderDialect::Gles30);
  std::string fault;
  EXPECT_NE(CanvasRenderer::Create(fault), nullptr) << fault;
  fault.clear();
  EXPECT_NE(GlRenderer::Create([] { return std::pair{16, 16}; }, fault), nullptr) << fault;
}

}  // namespace
}  // namespace engine
