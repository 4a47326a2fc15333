/*
 * Finds libcurl at run time, fills a table of function pointers from it and runs its global
 * initialisation. CurlLibrary::Get does this once through LoadOnce and keeps the outcome, so a
 * failed load is not tried again in the same process.
 */
#include "platform/net/curl_library.h"

#include <SDL_loadso.h>

#include <mutex>

namespace plat {
namespace {

#if defined(_WIN32)
constexpr const char* kLibraryNames[] = {"libcurl.dll", "libcurl-x64.dll"};
#elif defined(__APPLE__)
constexpr const char* kLibraryNames[] = {"libcurl.4.dylib", "libcurl.dylib"};
#else
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};
#endif

struct Loaded {
  CurlLibrary api{};
  bool ok = false;
  std::string why;
};

// Casts the symbol to whatever pointer type `into` has. Nothing checks that against the loaded
// library, so the field types must match libcurl's own signatures. Only the first failure writes
// `why`.
template <typename F>
bool Take(void* object, const char* name, F& into, std::string& why) {
  into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
  if (!into && why.empty()) why = std::string("libcurl has no ") + name;
  return into != nullptr;
}

Loaded LoadOnce() {
  Loaded l;
  void* object = nullptr;
  // The names are tried in order and the first that loads wins; the first name is also the one
  // shown when none does.
  for (const char* name : kLibraryNames)
    if ((object = SDL_LoadObject(name))) break;
  if (!object) {
    l.why = std::string("libcurl is not installed (") + kLibraryNames[0] + ")";
    return l;
  }
  CurlLibrary& a = l.api;
  // Every symbol is looked up, so the first missing one is the one named.
  bool ok = true;
  ok &= Take(object, "curl_global_init", a.global_init, l.why);
  ok &= Take(object, "curl_easy_init", a.easy_init, l.why);
  ok &= Take(object, "curl_easy_cleanup", a.easy_cleanup, l.why);
  ok &= Take(object, "curl_easy_setopt", a.easy_setopt, l.why);
  ok &= Take(object, "curl_easy_getinfo", a.easy_getinfo, l.why);
  ok &= Take(object, "curl_easy_strerror", a.easy_strerror, l.why);
  ok &= Take(object, "curl_multi_init", a.multi_init, l.why);
  ok &= Take(object, "curl_multi_cleanup", a.multi_cleanup, l.why);
  ok &= Take(object, "curl_multi_add_handle", a.multi_add_handle, l.why);
  ok &= Take(object, "curl_multi_remove_handle", a.multi_remove_handle, l.why);
  ok &= Take(object, "curl_multi_perform", a.multi_perform, l.why);
  ok &= Take(object, "curl_multi_poll", a.multi_poll, l.why);
  ok &= Take(object, "curl_multi_info_read", a.multi_info_read, l.why);
  ok &= Take(object, "curl_slist_append", a.slist_append, l.why);
  ok &= Take(object, "curl_slist_free_all", a.slist_free_all, l.why);
  // The library stays loaded for the rest of the process: transfers and the global state that
  // curl_global_init makes live in it.
  if (ok && a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    l.why = "libcurl failed to initialise";
    ok = false;
  }
  l.ok = ok;
  return l;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get(std::string& why) {
  static std::once_flag once;
  static Loaded loaded;
  // Threads that arrive during the first load wait here until it ends, so none sees a half filled
  // table.
  std::call_once(once, [] { loaded = LoadOnce(); });
  // Overwrites the caller's text on every call, leaving it empty after a successful load.
  why = loaded.why;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace plat
