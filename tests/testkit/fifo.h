#pragma once
// FIFOs where a file is expected. A plain open() of a FIFO with nobody at its other end waits
// for ever, so a test of code that must refuse one runs that code on a worker and, should it
// block, releases it by opening and closing the other end: the test then fails instead of
// hanging the suite.
#include <filesystem>
#include <functional>

namespace testkit {

// A FIFO at `path`, with nobody at either end.
void MakeFifo(const std::filesystem::path& path);

// Runs `fn` and tells whether it returned while nobody was at the FIFO's other end (within a
// generous bound for a loaded machine); a call that blocked is released before this returns.
bool ReturnsWithNobodyAtTheOtherEnd(const std::filesystem::path& fifo, const std::function<void()>& fn);

}  // namespace testkit
