#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

// The pieces of the desktop's stand-ins for libraries opened on their first call instead of at
// process start (window/SdlOnDemand.cpp, ui/FontsOnDemand.cpp).
namespace engine::on_demand {

// The library, opened once by the caller and kept for the run as a linked one would be; a
// desktop build that cannot open it stops with the loader's reason, as a missing linked library
// would.
inline void* OpenOrStop(const char* file) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "busgame: %s cannot be opened: %s\n", file, dlerror());
    std::abort();
  }
  return library;
}

// The library's own function `name`, as type F; stops when the library lacks it.
template <class F>
F FindOrStop(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (!found) {
    std::fprintf(stderr, "busgame: no %s in its library: %s\n", name, dlerror());
    std::abort();
  }
  return reinterpret_cast<F>(found);
}

}  // namespace engine::on_demand
