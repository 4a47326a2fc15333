# Fails when a source includes a folder its layer may not use: platform/ never uses game/, game/
# never includes SDL itself, and within each the folders point one way. Every include counts, whichever way it is written:
# "platform/render/renderer.h", <platform/render/renderer.h> and "../render/renderer.h" name the
# same file.
#
#   cmake -DROOT=<source dir> -P check_layers.cmake                 checks (every build runs it)
#   cmake -DROOT=<source dir> -DGRAPH=game -P check_layers.cmake    prints game/'s folder graph
#
# Each folder lists the folders it may use besides itself; a folder missing from the lists is a
# fault too, so a new folder gets its place here (and in the README of its layer) first.
cmake_minimum_required(VERSION 3.25)
get_filename_component(ROOT "${ROOT}" ABSOLUTE)  # "." as the README spells it

# platform/: core and util; then storage, net, device, input and scene; then app (the loop,
# time, the window and the module registry); then the modules (render, physics, audio,
# resources, tween, routine, effects, automation, debug, sdk); then the UI kit; and setup, which
# adds the standard modules to an engine. Within a level a folder uses a neighbour only where
# its line below says so.
set(level0 core)
set(level1 ${level0} util)
set(level2 ${level1} storage net device input scene)
set(level3 ${level2} app)
set(allow_platform_core "")
set(allow_platform_util core)
foreach(f storage net device input scene)
  set(allow_platform_${f} ${level1})
endforeach()
set(allow_platform_app ${level1} scene input device)
foreach(f render physics routine)
  set(allow_platform_${f} ${level3})
endforeach()
foreach(f debug tween automation resources)
  set(allow_platform_${f} ${level3} render)
endforeach()
set(allow_platform_effects ${level3} render resources)  # animators read their state files as resources
set(allow_platform_audio ${level3} resources render)
set(allow_platform_sdk ${level3})  # levels 0-2, none of its neighbours
set(modules render physics audio resources tween routine effects automation debug)
set(allow_platform_ui ${level3} ${modules})
set(allow_platform_setup ${level3} ${modules})

# game/ (game/README.md): core; then assets and diagnostics; then services and audio; then
# localisation and ads; then gameplay and the editor; then ui; then startup; then the scenes;
# then app (main). A folder may use every level below its own; neighbours on one level do not
# use each other, except the editor, which works on gameplay.
set(game0 core)
set(game1 ${game0} assets diagnostics)
set(game2 ${game1} services audio)
set(game3 ${game2} localisation ads)
set(game4 ${game3} gameplay editor)
set(game5 ${game4} ui)
set(game6 ${game5} startup)
set(game7 ${game6} scenes)
set(allow_game_core "")
set(allow_game_assets ${game0})
set(allow_game_diagnostics ${game0})
set(allow_game_services ${game1})
set(allow_game_audio ${game1})
set(allow_game_localisation ${game2})
set(allow_game_ads ${game2})
set(allow_game_gameplay ${game3})
set(allow_game_editor ${game3} gameplay)
set(allow_game_ui ${game4})
set(allow_game_startup ${game5})
set(allow_game_scenes ${game6})
set(allow_game_app ${game7})
# Play asks the editor whether it runs (and for its map, its strokes, the link lines) through one
# header, the only way from gameplay into the editor.
set(through_game_gameplay_editor game/editor/editor_link.h)

# The file a source includes, relative to ROOT, or "" for one outside platform/ and game/ (the
# standard library, SDL, the tests' own headers).
function(resolve_include source spelled out)
  set(result "")
  if(spelled MATCHES "^(platform|game)/")
    set(result "${spelled}")
  else()
    get_filename_component(dir "${source}" DIRECTORY)
    get_filename_component(target "${dir}/${spelled}" ABSOLUTE)
    if(EXISTS "${target}")
      file(RELATIVE_PATH rel "${ROOT}" "${target}")
      if(rel MATCHES "^(platform|game)/")
        set(result "${rel}")
      endif()
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(faults "")
foreach(layer platform game)
  file(GLOB_RECURSE sources ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file ${sources})
    file(RELATIVE_PATH rel ${ROOT} ${file})
    string(REGEX REPLACE "^${layer}/([^/]+)/.*" "\\1" folder "${rel}")
    if(folder STREQUAL rel)
      string(APPEND faults "\n  ${rel}: a source belongs in one of ${layer}/'s folders")
      continue()
    endif()
    if(NOT DEFINED allow_${layer}_${folder})
      string(APPEND faults "\n  ${rel}: the folder ${layer}/${folder} is not in the layer list (cmake/check_layers.cmake)")
      continue()
    endif()
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*" "\\1" spelled "${line}")
      if(layer STREQUAL "game" AND spelled MATCHES "^SDL")
        string(APPEND faults "\n  ${rel} includes ${spelled}: the game reaches SDL only through platform/")
        continue()
      endif()
      resolve_include(${file} "${spelled}" path)
      if(NOT path)
        continue()
      endif()
      string(REGEX REPLACE "^(platform|game)/.*" "\\1" usedLayer "${path}")
      string(REGEX REPLACE "^(platform|game)/([^/]+)/.*" "\\2" used "${path}")
      if(layer STREQUAL "platform" AND usedLayer STREQUAL "game")
        string(APPEND faults "\n  ${rel} includes ${spelled}: the engine layer never uses the game")
        continue()
      endif()
      if(NOT layer STREQUAL usedLayer OR used STREQUAL folder)
        continue()  # the game uses any of the engine; a folder uses itself
      endif()
      if(DEFINED through_${layer}_${folder}_${used})
        if(NOT path IN_LIST through_${layer}_${folder}_${used})
          list(JOIN through_${layer}_${folder}_${used} " and " ways)
          string(APPEND faults "\n  ${rel} includes ${spelled}: ${layer}/${folder} reaches ${layer}/${used} only through ${ways}")
        endif()
      elseif(NOT used IN_LIST allow_${layer}_${folder})
        string(APPEND faults "\n  ${rel} includes ${spelled}: ${layer}/${folder} may not use ${layer}/${used}")
      endif()
      if(GRAPH STREQUAL layer)
        list(APPEND edges_${folder} ${used})
        list(APPEND graph_folders ${folder})
      endif()
    endforeach()
  endforeach()
endforeach()

if(GRAPH)
  list(REMOVE_DUPLICATES graph_folders)
  list(SORT graph_folders)
  foreach(folder ${graph_folders})
    list(REMOVE_DUPLICATES edges_${folder})
    list(SORT edges_${folder})
    list(JOIN edges_${folder} " " uses)
    message("${GRAPH}/${folder} -> ${uses}")
  endforeach()
endif()
if(faults)
  message(FATAL_ERROR "Wrong-way includes:${faults}")
endif()
