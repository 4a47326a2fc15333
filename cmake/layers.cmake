# A layer is one static library made of every source under its folder, so a new file needs no
# edit here. Folders listed in EXCLUDE (relative to the layer) stay out of it.
function(tangent_layer name dir)
  cmake_parse_arguments(L "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  foreach(ex ${L_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${dir}/${ex}/")
  endforeach()
  # NAME_web.cpp is the browser's twin of NAME.cpp: the browser build takes it in NAME.cpp's
  # place, the desktop build leaves it out.
  foreach(src ${sources})
    if(src MATCHES "_web\\.cpp$")
      string(REGEX REPLACE "_web\\.cpp$" ".cpp" desktop ${src})
      if(EMSCRIPTEN)
        list(REMOVE_ITEM sources ${desktop})
      else()
        list(REMOVE_ITEM sources ${src})
      endif()
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# One test executable per folder of tests/, named after its path (tests/platform/scene →
# test_platform_scene), each test registered with CTest on its own.
function(tangent_test_folder dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
  string(REPLACE "/" "_" exe "test_${rel}")
  add_executable(${exe} ${sources} ${CMAKE_SOURCE_DIR}/cmake/sanitizer_defaults.cpp)
  set_property(GLOBAL APPEND PROPERTY TANGENT_TEST_BINARIES ${exe})
  target_link_libraries(${exe} PRIVATE ${ARGN} tangent_testkit GTest::gtest_main GTest::gmock)
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    # The list separator is escaped so both variables reach the test, not just the first.
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy\\;SDL_AUDIODRIVER=dummy")
endfunction()
