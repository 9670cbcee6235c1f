#pragma once
// C++20 coroutines by their standard names. Older standard libraries (libc++ 13, the one the
// WebAssembly build uses) have them only as <experimental/coroutine>; their names are brought
// into std here, which is what the compiler looks for.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
