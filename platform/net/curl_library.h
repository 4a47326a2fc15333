#pragma once
// libcurl, loaded when the first request is made rather than linked into the game: the game
// makes no request in ordinary play, and linking libcurl would load two dozen libraries of its
// own (TLS, Kerberos, LDAP, SSH, RTMP, ...) into every start. SDL_LoadObject finds it where
// the system's loader would; the functions are taken once and kept for the process.
#include <curl/curl.h>

#include <string>

namespace plat {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMcode (*multi_poll)(CURLM*, struct curl_waitfd*, unsigned int, int, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);

  // The library, loaded and initialised on the first call; null when it cannot be, with the
  // reason in `why` (the same reason on every later call).
  static const CurlLibrary* Get(std::string& why);
};

}  // namespace plat
