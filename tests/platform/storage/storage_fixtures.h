#pragma once
// A child process without root's powers, for the storage tests that need permission bits to
// bind (the temporary folder, the log recorder, the file reader and writer are the kit's).
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "testkit/testkit.h"

namespace testkit {

// Runs `body` in a child process that permission bits bind: as "nobody" when the tests run as
// root, who writes through every one of them. The child's facts come back one a line. Empty,
// with `why`, when this system does not let the child drop root's powers.
inline std::optional<std::vector<std::string>> RunUnprivileged(const std::function<std::vector<std::string>()>& body,
                                                               std::string& why) {
  constexpr int kCannotDrop = 77;
  int fds[2];
  if (pipe(fds) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string out;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      out = std::string("cannot become nobody: ") + std::strerror(errno);
    } else {
      for (const std::string& line : body()) out.append(line).append(1, '\n');
    }
    for (size_t done = 0; done < out.size();) {
      ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    _exit(geteuid() == 0 ? kCannotDrop : 0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) {
    why = "cannot start the child process";
    return std::nullopt;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
    why = text;
    return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the unprivileged child ended with status " << status << " after:\n" << text;
  }
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

}  // namespace testkit
