#pragma once
// The coroutine types under one name, `ld::engine::coro`: the standard header where the library
// has it, the Coroutines TS header of older libraries otherwise (the libc++ the browser build is
// compiled against has only <experimental/coroutine>; clang takes either).
#if __has_include(<coroutine>)
#include <coroutine>
namespace ld::engine {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace ld::engine {
namespace coro = std::experimental;
}
#endif
