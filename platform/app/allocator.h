#pragma once
// How the C library's allocator keeps memory it was given back, set once at the top of main,
// before any thread starts.
namespace plat {

// With glibc: every allocation of 128 KB or more (pictures, window-sized surfaces, decode
// buffers) gets pages of its own that go back to the system when it is freed, and all threads
// share one arena. glibc's defaults raise that threshold after each large block is freed, so
// later pictures come from the heap and their pages stay with the process once freed, and give
// each thread that allocates an arena of its own that keeps what it freed: together 6 MB of a
// start's 48. Elsewhere (the browser build) nothing changes.
void KeepAllocatorSmall();

}  // namespace plat
