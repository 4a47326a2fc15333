#include "testkit/fifo.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <future>

namespace testkit {

void MakeFifo(const std::filesystem::path& path) {
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
}

bool ReturnsWithNobodyAtTheOtherEnd(const std::filesystem::path& fifo, const std::function<void()>& fn) {
  std::future<void> done = std::async(std::launch::async, fn);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  // Opening both ends wakes an open() that waits for a peer; closing them gives a waiting
  // read its end of file. The kernel counts the opens, so even a quick close wakes the waiter.
  // A writer released so then meets no reader: it gets EPIPE rather than the signal.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  int peer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  if (peer >= 0) ::close(peer);
  done.wait();
  ::sigaction(SIGPIPE, &previous, nullptr);
  return false;
}

}  // namespace testkit
