/*
 * Answers questions about the machine from Linux's /proc, /sys and /etc files, from libc calls and
 * from SDL, and leaves a default such as "n/a" or 0 where a source gives nothing. The facts in
 * StaticFacts are gathered together on first use and kept, while graphics and display facts are
 * asked for again on each call, since they depend on the renderer or window passed in. What the
 * game says about itself sits in one shared object that SetApplication replaces. The unique
 * identifier mixes its current identifier with the kept machine id, so it changes if
 * SetApplication later sets another one.
 */
#include "platform/device/device_info.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/util/crypto.h"

namespace plat {
namespace {

// Quotes are cut from both ends along with white space, because os-release quotes its values:
// "Debian" in quotes comes back bare. Text made of nothing else gives an empty string.
std::string Trim(std::string s) {
  auto first = s.find_first_not_of(" \t\r\n\"");
  if (first == std::string::npos) return {};
  auto last = s.find_last_not_of(" \t\r\n\"");
  return s.substr(first, last - first + 1);
}

// A file that cannot be opened leaves the line empty, so callers test for empty text and need no
// separate error path.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return Trim(line);
}

// The value of the first "key<sep>value" line of a file whose key matches.
std::string ValueOfKey(const char* path, std::string_view key, char separator) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // The cut is at the first separator, so a value may contain the separator itself. Trimming the
    // key matters for /proc/cpuinfo, which pads its keys with tabs before the colon.
    auto cut = line.find(separator);
    if (cut == std::string::npos) continue;
    if (Trim(line.substr(0, cut)) == key) return Trim(line.substr(cut + 1));
  }
  return {};
}

// Base 16 accepts the "0x" prefix, so "0x8086" gives 32902. Text that is no number, or one too
// large for stoul, throws and reads as 0.
int HexFileValue(const char* path) {
  std::string text = ReadFirstLine(path);  // "0x8086"
  try {
    return text.empty() ? 0 : static_cast<int>(std::stoul(text, nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

struct StaticFacts {
  std::string operatingSystem;
  int memoryMB = 0;
  std::string processorType;
  int processorCount = 0;
  std::string model;
  std::string name;
  std::string machineId;
};

StaticFacts ReadStaticFacts() {
  StaticFacts f;
  utsname system{};
  std::string kernel = "n/a";
  if (uname(&system) == 0) kernel = std::string(system.sysname) + " " + system.release + " " + system.machine;
  std::string distribution = ValueOfKey("/etc/os-release", "PRETTY_NAME", '=');
  f.operatingSystem = distribution.empty() ? kernel : distribution + " (" + kernel + ")";

  long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 for what it cannot tell, and memoryMB then stays 0. The product is taken in
  // long long so that a 32-bit long cannot overflow: 4194304 pages of 4096 bytes make 16384 MB.
  if (pages > 0 && pageSize > 0)
    f.memoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));

  f.processorType = ValueOfKey("/proc/cpuinfo", "model name", ':');
  if (f.processorType.empty()) f.processorType = ValueOfKey("/proc/cpuinfo", "Hardware", ':');  // ARM boards
  if (f.processorType.empty()) f.processorType = "n/a";
  // The standard library returns 0 when it cannot tell, which is already this field's value for
  // unknown.
  f.processorCount = static_cast<int>(std::thread::hardware_concurrency());

  std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  // The vendor is used only in front of a known product name; alone it is dropped and the model
  // reads "PC".
  f.model = product.empty() ? "PC" : (vendor.empty() ? product : vendor + " " + product);

  // The buffer starts zeroed and its last byte is held back from gethostname, so a name cut short
  // still ends in a null.
  char host[256] = {};
  f.name = gethostname(host, sizeof host - 1) == 0 && host[0] ? host : "n/a";

  f.machineId = ReadFirstLine("/etc/machine-id");
  if (f.machineId.empty()) f.machineId = ReadFirstLine("/var/lib/dbus/machine-id");
  if (f.machineId.empty()) {
    Log::Warning("@Device no machine id; the device identifier is derived from the host name");
    // This needs f.name, so the host name has to be read before the machine id.
    f.machineId = "host:" + f.name;
  }
  return f;
}

const StaticFacts& Facts() {
  static const StaticFacts facts = ReadStaticFacts();
  return facts;
}

ApplicationFacts& MutableApplication() {
  static ApplicationFacts facts;
  return facts;
}

// Names are compared whole, so "opengles2" is not taken for "opengles", and an unlisted backend
// keeps SDL's own name. Graphics() compares the result with "Software", so that text must change
// in both places.
std::string RendererTypeName(std::string_view sdlName) {
  constexpr std::pair<std::string_view, const char*> kNames[] = {
      {"opengl", "OpenGL"},         {"opengles2", "OpenGL ES 2"}, {"opengles", "OpenGL ES"},
      {"software", "Software"},     {"direct3d", "Direct3D 9"},   {"direct3d11", "Direct3D 11"},
      {"direct3d12", "Direct3D 12"}, {"metal", "Metal"},
  };
  for (const auto& [name, pretty] : kNames)
    if (name == sdlName) return pretty;
  return std::string(sdlName);
}

// The GPU's own name and vendor, when an OpenGL context is current (SDL's OpenGL renderers).
void ReadOpenGlStrings(GraphicsFacts& facts) {
  if (!SDL_GL_GetCurrentContext()) return;
  using GetString = const unsigned char* (*)(unsigned int);
  // Looked up at run time through SDL, so the program needs no OpenGL header or link for this one
  // call.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return;
  constexpr unsigned int kGlVendor = 0x1F00, kGlRenderer = 0x1F01;
  if (const unsigned char* renderer = getString(kGlRenderer)) facts.deviceName = reinterpret_cast<const char*>(renderer);
  if (const unsigned char* vendor = getString(kGlVendor)) facts.vendor = reinterpret_cast<const char*>(vendor);
}

}  // namespace

const char* DeviceTypeName(DeviceType type) {
  switch (type) {
    case DeviceType::Handheld: return "Handheld";
    case DeviceType::Console: return "Console";
    case DeviceType::Desktop: return "Desktop";
    // Leaves the switch for the shared return below, which also serves a value outside the
    // enumeration.
    case DeviceType::Unknown: break;
  }
  return "Unknown";
}

namespace Device {

std::string OperatingSystem() { return Facts().operatingSystem; }
int SystemMemoryMB() { return Facts().memoryMB; }
std::string ProcessorType() { return Facts().processorType; }
int ProcessorCount() { return Facts().processorCount; }
std::string Model() { return Facts().model; }
std::string Name() { return Facts().name; }
DeviceType Type() { return DeviceType::Desktop; }

std::string IdentifierFrom(std::string_view machineId, std::string_view applicationId) {
  // The separator keeps ("ab", "c") and ("a", "bc") apart.
  std::string input;
  input.append(machineId).append("\n").append(applicationId);
  return ToHex(Sha256(input));
}

std::string UniqueIdentifier() { return IdentifierFrom(Facts().machineId, Application().identifier); }

GraphicsFacts Graphics(SDL_Renderer* renderer) {
  GraphicsFacts facts;
  if (renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.name) {
      facts.deviceType = RendererTypeName(info.name);
      if (facts.deviceType == "Software") facts.deviceName = "SDL software renderer";
      else ReadOpenGlStrings(facts);
    }
  }
  // The ids come from the kernel's first graphics card and are read with or without a renderer.
  facts.vendorId = HexFileValue("/sys/class/drm/card0/device/vendor");
  facts.deviceId = HexFileValue("/sys/class/drm/card0/device/device");
  std::string vram = ReadFirstLine("/sys/class/drm/card0/device/mem_info_vram_total");  // amdgpu, bytes
  if (!vram.empty()) {
    try {
      // Bytes to megabytes: 8589934592 becomes 8192. Text that does not parse leaves memoryMB at
      // 0.
      facts.memoryMB = static_cast<int>(std::stoull(vram) / (1024 * 1024));
    } catch (const std::exception&) {
    }
  }
  return facts;
}

DisplayFacts Display(SDL_Window* window) {
  DisplayFacts facts;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return facts;
  int index = window ? SDL_GetWindowDisplayIndex(window) : 0;
  // SDL reports a failed lookup as a negative index; the first display stands in for it.
  if (index < 0) index = 0;
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(index, &mode) == 0) {
    facts.width = mode.w;
    facts.height = mode.h;
    facts.refreshRate = mode.refresh_rate;
  }
  float dpi = 0;
  // Asks for the diagonal density alone. A failure or a zero keeps the default of 96.
  if (SDL_GetDisplayDPI(index, &dpi, nullptr, nullptr) == 0 && dpi > 0) facts.dpi = dpi;
  return facts;
}

std::string EngineName() { return "SDL"; }

std::string EngineVersion() {
  SDL_version v;
  SDL_GetVersion(&v);  // the library loaded, which may be newer than the headers
  return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.patch);
}

const ApplicationFacts& Application() { return MutableApplication(); }
void SetApplication(ApplicationFacts facts) { MutableApplication() = std::move(facts); }

void ReleaseFreeHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace Device
}  // namespace plat
