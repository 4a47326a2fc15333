#pragma once
// Facts about the device the game runs on, for the debug console, feedback mails and the ad
// layer. What the system cannot tell reads "n/a" (texts) or 0 (numbers). Facts that cannot
// change while the process runs are read once, on first use. Main thread only.
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace plat {

enum class DeviceType { Unknown, Handheld, Console, Desktop };
const char* DeviceTypeName(DeviceType type);  // "Desktop", ...

struct GraphicsFacts {
  std::string deviceName = "n/a";  // e.g. "Mesa Intel(R) UHD Graphics 620" (from OpenGL)
  std::string deviceType = "n/a";  // e.g. "OpenGL", "OpenGL ES 2", "Software"
  std::string vendor = "n/a";
  int deviceId = 0;  // PCI ids where the system shows them
  int vendorId = 0;
  int memoryMB = 0;
};

struct DisplayFacts {
  int width = 0;  // pixels of the display mode in use
  int height = 0;
  int refreshRate = 0;  // Hz
  float dpi = 96;       // the desktop baseline when the display does not tell
};

// What the game says about itself (product name, version...), set at start-up.
struct ApplicationFacts {
  std::string identifier = "com.tangent.game";
  std::string productName = "Tangent";
  std::string version = "1.0";
  std::string company = "n/a";
};

namespace Device {

std::string OperatingSystem();  // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)"
int SystemMemoryMB();
// Hands the heap freed so far back to the system where the allocator can (glibc); elsewhere
// (the browser's allocator keeps its memory) it does nothing.
void ReleaseFreeHeap();
std::string ProcessorType();    // "AMD Ryzen 7 5800X 8-Core Processor"
int ProcessorCount();
std::string Model();            // the machine's product name, or "PC"
std::string Name();             // host name
DeviceType Type();

// A stable identifier for this device and application: 64 lower-case hex digits, the SHA-256
// of the machine id (/etc/machine-id; the host name where there is none) with the application
// identifier. The machine id itself never leaves this file.
std::string UniqueIdentifier();
// The same derivation from given inputs (the pure part, for tests).
std::string IdentifierFrom(std::string_view machineId, std::string_view applicationId);

// Graphics facts; with a renderer, also what it reports (its backend and, for OpenGL, the GPU).
GraphicsFacts Graphics(SDL_Renderer* renderer = nullptr);
// The display that shows `window` (the first display without one). Safe before SDL's video is
// initialised and under the dummy driver: the defaults of DisplayFacts.
DisplayFacts Display(SDL_Window* window = nullptr);

// The engine beneath the game, as the debug console names it: "SDL" and the version of the
// SDL library in use ("2.26.5").
std::string EngineName();
std::string EngineVersion();

const ApplicationFacts& Application();
void SetApplication(ApplicationFacts facts);

}  // namespace Device
}  // namespace plat
