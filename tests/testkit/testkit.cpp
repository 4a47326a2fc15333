/*
 * Gives tests surroundings they control: temporary files, a wall clock held still, a record of log
 * messages and engines with the standard modules. The scoped types change shared state in their
 * constructors and put it back in their destructors, so their lifetime is the span of the change.
 * An engine that fails to start is reported as a non-fatal failure, so the code after its
 * construction still runs.
 */
#include "testkit/testkit.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/core/clock.h"
#include "platform/setup/standard_modules.h"
#include "platform/util/image_file.h"

namespace testkit {
namespace {
// A test binary started by hand (outside CTest) finds <checkout>/resources the way a developer's
// run does, through TANGENT_SOURCE_DIR; a value the caller set wins.
const bool kCheckoutKnown = [] { return setenv("TANGENT_SOURCE_DIR", TANGENT_CHECKOUT, 0) == 0; }();
}  // namespace

TempDir::TempDir() {
  std::random_device rd;
  // Two random numbers in the name keep test processes that run side by side out of each other's
  // folders.
  path_ = std::filesystem::temp_directory_path() / ("tangent-test-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& contents) const { WriteFile(path_ / relative, contents); }

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t ThreadCount() {
  std::size_t n = 0;
  // One entry per thread, the calling one included: a single-threaded process gives 1.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
  return n;
}

std::string RefusedLoopbackUrl() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the kernel for a free one; getsockname
  // then tells which it picked.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                     getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  if (probe >= 0) close(probe);
  return bound ? "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/" : "";
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of this statement, so the bytes can be read back as
  // soon as the function returns.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

StillClock::StillClock(double epochSeconds) : wasVirtual_(plat::Clock::VirtualRealTime()) {
  plat::Clock::UseVirtualRealTime(true);
  plat::Clock::SetEpochSeconds(epochSeconds);
}

// Goes back to the mode found at the start, so inside a test that already runs on virtual time it
// stays virtual.
StillClock::~StillClock() {
  plat::Clock::ResetWallClock();
  plat::Clock::UseVirtualRealTime(wasVirtual_);
}

LogRecorder::LogRecorder() {
  // The callback holds this object's address, so the destructor has to unsubscribe it.
  id_ = plat::Log::Subscribe([this](plat::LogLevel level, const std::string& m) { entries_.emplace_back(level, m); });
}
LogRecorder::~LogRecorder() { plat::Log::Unsubscribe(id_); }

std::vector<std::string> LogRecorder::Of(plat::LogLevel level) const {
  std::vector<std::string> out;
  for (auto& [l, m] : entries_)
    if (l == level) out.push_back(m);
  return out;
}

std::vector<std::string> LogRecorder::AtLeast(plat::LogLevel level) const {
  std::vector<std::string> out;
  // Relies on the LogLevel values rising with gravity.
  for (auto& [l, m] : entries_)
    if (l >= level) out.push_back(m);
  return out;
}

int LogRecorder::Count(plat::LogLevel level, const std::string& part) const {
  int n = 0;
  // A message counts once, however often it contains the part.
  for (auto& m : Of(level)) n += m.find(part) != std::string::npos;
  return n;
}

bool LogRecorder::Has(plat::LogLevel atLeast, const std::string& part) const {
  for (auto& m : AtLeast(atLeast))
    if (m.find(part) != std::string::npos) return true;
  return false;
}

StandardEngine::StandardEngine(plat::EngineConfig config) : plat::Engine(std::move(config)) {
  std::string why;
  if (!ok()) ADD_FAILURE() << "engine did not start: " << error();
  else if (!plat::AddStandardModules(*this, &why)) ADD_FAILURE() << "engine modules: " << why;
}

EngineTest::EngineTest(plat::EngineConfig config) : engine_(std::make_unique<plat::Engine>(config)) {
  std::string why;
  if (!engine_->ok()) ADD_FAILURE() << "engine did not start: " << engine_->error();
  else if (!plat::AddStandardModules(*engine_, &why)) ADD_FAILURE() << "engine modules: " << why;
}

EngineTest::~EngineTest() = default;

void WritePng(const std::filesystem::path& file, int w, int h, unsigned rgba) {
  std::filesystem::create_directories(file.parent_path());
  // In this format red is the highest byte and alpha the lowest: 0xFF0000FF is opaque red.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_FillRect(s, nullptr, rgba);
  std::string why;
  plat::ImageFile::SavePng(s, file, why);
  SDL_FreeSurface(s);
}

}  // namespace testkit
