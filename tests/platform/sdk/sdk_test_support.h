#pragma once
// Helpers for the stand-in tests: a log recorder and a file's lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace plat::sdk::testing {

class Warnings {
 public:
  Warnings() {
    id_ = Log::Subscribe([this](LogLevel level, const std::string& m) {
      if (level == LogLevel::Warning) lines_.push_back(m);
    });
  }
  ~Warnings() { Log::Unsubscribe(id_); }
  const std::vector<std::string>& lines() const { return lines_; }
  bool Any(const std::string& part) const {
    for (auto& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  int id_ = 0;
  std::vector<std::string> lines_;
};

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace plat::sdk::testing
