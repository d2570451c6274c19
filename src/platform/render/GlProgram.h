#pragma once

#include <optional>
#include <string>

#include "platform/render/ShaderSource.h"

namespace engine {

// A linked GL shader program. Needs a current GL context for its whole life.
class GlProgram {
 public:
  // Compiles and links; on failure `fault` holds the driver's log and the program is empty.
  GlProgram(const std::string& vertex, const std::string& fragment, std::string& fault);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

// The shader dialect of the current context: a phone's or a browser's reports "OpenGL ES 3.x ...",
// where the same shaders serve with their ES header.
ShaderDialect CurrentContextDialect();

}  // namespace engine
