#pragma once

// The C++20 coroutine library under its standard names. The browser build's standard library
// (libc++ 13) still ships it only as the Coroutines TS in std::experimental, which its clang
// accepts for C++20 coroutines; this header makes those types visible as std:: so routines are
// written once, in standard C++.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
