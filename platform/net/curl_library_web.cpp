// The browser has no libcurl: its HTTP client (http_web.cpp) is the page's fetch, so nothing of
// curl_library.cpp is built there.
