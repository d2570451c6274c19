#pragma once

// The OpenGL entry points: through epoxy's loader on the desktop (OpenGL 3.3 core or OpenGL ES),
// the browser's WebGL 2 (OpenGL ES 3.0) on the web. Every call the engine makes is in the ES 3.0
// subset, so one set of calls serves both.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
