# Fails when a source of platform/ includes a folder its layer may not use, or anything of game/.
# Run as `cmake -DROOT=<source dir> -P check_layers.cmake`; the build runs it whenever a source
# under platform/ changes. Each folder lists the folders it may use besides itself; the levels
# point one way: core and util; then storage, net, device, input and scene; then app (the loop,
# time, the window and the module registry); then the modules (render, physics, audio,
# resources, tween, routine, effects, automation, debug, sdk); then the UI kit; and setup, which
# adds the standard modules to an engine. Within a level a folder uses a neighbour only where
# its line below says so.
cmake_minimum_required(VERSION 3.25)
set(level0 core)
set(level1 ${level0} util)
set(level2 ${level1} storage net device input scene)
set(level3 ${level2} app)
set(allow_core "")
set(allow_util core)
foreach(f storage net device input scene)
  set(allow_${f} ${level1})
endforeach()
set(allow_app ${level1} scene input device)
foreach(f render physics routine)
  set(allow_${f} ${level3})
endforeach()
foreach(f debug tween automation resources)
  set(allow_${f} ${level3} render)
endforeach()
set(allow_effects ${level3} render resources)  # animators read their state files as resources
set(allow_audio ${level3} resources render)
set(allow_sdk ${level3})  # levels 0-2, none of its neighbours
set(allow_ui ${level3} render physics audio resources tween routine effects automation debug)
set(allow_setup ${level3} render physics audio resources tween routine effects automation debug)

file(GLOB_RECURSE sources ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
set(faults "")
foreach(file ${sources})
  file(RELATIVE_PATH rel ${ROOT}/platform ${file})
  string(REGEX MATCH "^[^/]+" folder "${rel}")
  if(NOT DEFINED allow_${folder})
    string(APPEND faults "\n  platform/${rel}: the folder platform/${folder} is not in the layer list (cmake/check_layers.cmake)")
    continue()
  endif()
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(platform|game)/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" path "${line}")
    if(path MATCHES "^game/")
      string(APPEND faults "\n  platform/${rel} includes ${path}: the engine layer never uses the game")
      continue()
    endif()
    string(REGEX REPLACE "^platform/([^/]+)/.*" "\\1" used "${path}")
    if(NOT used STREQUAL folder AND NOT used IN_LIST allow_${folder})
      string(APPEND faults "\n  platform/${rel} includes ${path}: platform/${folder} may not use platform/${used}")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Wrong-way includes:${faults}")
endif()
