#pragma once
// The standard <coroutine>, or, where the C++ library has only the Coroutines TS header (the
// browser build's libc++ 13), the same types brought into std from it. The compiler finds the
// TS's coroutine_traits by itself.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
