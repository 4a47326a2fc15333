# The Android build (an NDK toolchain: CMAKE_SYSTEM_NAME is Android). For now it configures the
# libraries that build for Android as they are: Box2D, pugixml, nlohmann/json and SQLite.
# docs/android.md says what joins them (the SDL family, ImGui, libzip, mbedTLS, then OpenSSL,
# libcurl and ICU from their own builds) and what changes in platform/.
#
# Each library is taken prebuilt for this ABI when the toolchain's search path has it
# (CMAKE_FIND_ROOT_PATH / CMAKE_PREFIX_PATH), else from its source tree under
# TANGENT_ANDROID_SOURCES (box2d/, pugixml/, nlohmann_json/, sqlite/ with sqlite3.c).
set(TANGENT_ANDROID_SOURCES "" CACHE PATH "Folder with the source trees of the libraries built for Android")

# tangent_portable_library(PACKAGE TARGET FOLDER [CACHE-SETTINGS...]): TARGET exists afterwards.
function(tangent_portable_library package target folder)
  find_package(${package} CONFIG QUIET)
  if(TARGET ${target})
    message(STATUS "Android: ${package} ${${package}_VERSION} prebuilt (${${package}_DIR})")
    return()
  endif()
  set(source ${TANGENT_ANDROID_SOURCES}/${folder})
  if(NOT TANGENT_ANDROID_SOURCES OR NOT EXISTS ${source}/CMakeLists.txt)
    message(FATAL_ERROR "Android: no prebuilt ${package} for ${ANDROID_ABI} and no source tree at "
                        "\"${source}\": set TANGENT_ANDROID_SOURCES to the folder holding ${folder}/")
  endif()
  # The library's own tests, examples and installs are not part of the game.
  foreach(setting ${ARGN})
    string(REPLACE "=" ";" pair ${setting})
    list(GET pair 0 name)
    list(GET pair 1 value)
    set(${name} ${value} CACHE BOOL "" FORCE)
  endforeach()
  add_subdirectory(${source} ${CMAKE_BINARY_DIR}/android-libs/${folder})
  # Some builds name their library without the namespace their package config adds (box2d).
  string(REGEX REPLACE "^.*::" "" plain ${target})
  if(NOT TARGET ${target} AND TARGET ${plain})
    add_library(${target} ALIAS ${plain})
  endif()
  if(NOT TARGET ${target})
    message(FATAL_ERROR "Android: ${source} made no target ${target}")
  endif()
  message(STATUS "Android: ${package} from ${source}")
endfunction()

tangent_portable_library(box2d box2d::box2d box2d
  BOX2D_BUILD_UNIT_TESTS=OFF BOX2D_BUILD_TESTBED=OFF BOX2D_BUILD_DOCS=OFF)
tangent_portable_library(pugixml pugixml::pugixml pugixml PUGIXML_BUILD_TESTS=OFF)
tangent_portable_library(nlohmann_json nlohmann_json::nlohmann_json nlohmann_json
  JSON_BuildTests=OFF JSON_Install=OFF)

# SQLite ships as one C file (the amalgamation), without a CMake build of its own.
find_package(SQLite3 QUIET)
if(NOT TARGET SQLite::SQLite3)
  set(sqlite ${TANGENT_ANDROID_SOURCES}/sqlite)
  if(NOT EXISTS ${sqlite}/sqlite3.c)
    message(FATAL_ERROR "Android: no prebuilt SQLite for ${ANDROID_ABI} and no \"${sqlite}/sqlite3.c\"")
  endif()
  add_library(tangent_sqlite STATIC ${sqlite}/sqlite3.c)
  target_include_directories(tangent_sqlite PUBLIC ${sqlite})
  # Serialized threading, as Debian builds it: the preference store is reached from more than one thread.
  target_compile_definitions(tangent_sqlite PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION)
  target_compile_options(tangent_sqlite PRIVATE -w)  # SQLite's code, not ours
  add_library(SQLite::SQLite3 ALIAS tangent_sqlite)
endif()

# What the game's libraries will link on Android, in one name.
add_library(tangent_android_libs INTERFACE)
target_link_libraries(tangent_android_libs INTERFACE
  box2d::box2d pugixml::pugixml nlohmann_json::nlohmann_json SQLite::SQLite3)
