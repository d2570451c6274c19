/*
 * Compiles a vertex and a fragment shader, links them into one program and passes on the driver's
 * log when a step fails. A failure is not thrown: id_ stays or returns to 0, which makes the
 * program invalid, and the reason is left in the caller's fault string.
 */
#include "platform/render/GlProgram.h"

#include <string_view>
#include <vector>

#include "platform/render/GlApi.h"

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The extra zero byte keeps the text terminated even when the driver reports a length of 0.
  std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string& fault) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    fault = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertex, const std::string& fragment, std::string& fault) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, fault);
  // After a vertex failure the fragment shader is not compiled, so fault keeps the vertex log.
  const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragment, fault) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it; GL frees it together with the program, on success
  // and failure alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    fault = "shader link: " + InfoLog(id_, true);
    glDeleteProgram(id_);
    id_ = 0;
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// Gives -1 for a name the linked program does not use, and GL ignores uniform calls on that
// location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

ShaderDialect CurrentContextDialect() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version && std::string_view(version).starts_with("OpenGL ES") ? ShaderDialect::Gles30
                                                                       : ShaderDialect::Gl33;
}

}  // namespace engine
