# The browser build's libraries: the desktop's (cmake/dependencies.cmake), built with emcc from
# Debian's source packages by tools/web/deps.sh into TANGENT_WEB_SYSROOT, under the same target
# names, so platform/ and game/ link them as they stand. fontconfig and libcurl have no part
# here (a bundled font table and the browser's fetch take their place).
set(TANGENT_WEB_SYSROOT "" CACHE PATH "The libraries built by tools/web/deps.sh")
if(NOT EXISTS "${TANGENT_WEB_SYSROOT}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in \"${TANGENT_WEB_SYSROOT}\": ./dev web builds them first")
endif()
set(web ${TANGENT_WEB_SYSROOT})

# Every object of the build, ours and the libraries': threads for the worker pool, and
# floating-point expressions rounded step by step, as the desktop build does.
# Routines hand over to each other by tail calls (Chromium 112+, Firefox 121+, Safari 18.2+).
add_compile_options(-pthread -ffp-contract=off -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread)

function(web_library name)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  list(TRANSFORM W_LIBS PREPEND ${web}/lib/lib)
  list(TRANSFORM W_LIBS APPEND .a)
  list(TRANSFORM W_INCLUDES PREPEND ${web}/include)
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${W_LIBS}"
                                           INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}")
endfunction()

web_library(PkgConfig::SDL2 LIBS SDL2_ttf harfbuzz freetype SDL2 z INCLUDES /SDL2 /. /freetype2 /harfbuzz)
web_library(PkgConfig::FONTCONFIG)
web_library(PkgConfig::CURL)
web_library(PkgConfig::SQLITE LIBS sqlite3 INCLUDES /.)
web_library(tangent_mbedcrypto LIBS mbedcrypto INCLUDES /.)
web_library(PkgConfig::ICU LIBS icuuc icudata INCLUDES /.)
web_library(PkgConfig::LIBZIP LIBS zip z INCLUDES /.)
web_library(box2d::box2d LIBS box2d INCLUDES /.)
web_library(pugixml::pugixml LIBS pugixml INCLUDES /.)
web_library(nlohmann_json::nlohmann_json INCLUDES /.)
web_library(tangent_web_imgui LIBS imgui INCLUDES /imgui /imgui/backends)
web_library(tangent_web_stb LIBS stb INCLUDES /.)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
# find_package(ZLIB) finds ours.
set(ZLIB_INCLUDE_DIR ${web}/include CACHE PATH "zlib's headers, built for the browser")
set(ZLIB_LIBRARY ${web}/lib/libz.a CACHE FILEPATH "zlib, built for the browser")
