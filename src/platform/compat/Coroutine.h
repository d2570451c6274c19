#pragma once

// C++20 coroutines under one name, `engine::coro`: the standard <coroutine> where the library has
// it, the Coroutines TS header of older libraries (the web compiler's libc++ 13) otherwise. The
// two hold the same types under different namespaces; the compiler looks in the one it knows.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
