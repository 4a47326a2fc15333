#pragma once
// How the C library's allocator keeps memory it was given back, set once at the top of main,
// before any thread starts.
namespace plat {

// With glibc: every allocation of 128 KB or more (pictures, window-sized surfaces, decode
// buffers) gets pages of its own that go back to the system when it is freed, and all threads
// share one arena. glibc's defaults raise that threshold after each large block is freed, so
// later pictures come from the heap and their pages stay with the process once freed (2.3 MB
// of the peak of a start in a window), and give each thread that allocates an arena of its own
// that keeps what it freed (2.8 MB more). The price is the page faults of fresh pages for each
// large block: about 2 ms of a headless start's 30 (docs/dependencies.md). Elsewhere (the
// browser build) nothing changes.
void KeepAllocatorSmall();

}  // namespace plat
