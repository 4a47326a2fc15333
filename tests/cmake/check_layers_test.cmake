# The layer check on small trees of its own: a clean tree passes, and each wrong-way include
# (however it is spelled) fails with a line that names the file and the rule.
#   cmake -DCHECK=<cmake/check_layers.cmake> -DWORK=<empty folder> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)

# A tree with one file per folder that the cases include.
function(make_tree root)
  file(REMOVE_RECURSE ${root})
  file(WRITE ${root}/platform/core/log.h "#pragma once\n#include <string>\n")
  file(WRITE ${root}/platform/render/renderer.h "#pragma once\n#include \"platform/core/log.h\"\n#include \"../core/log.h\"\n")
  file(WRITE ${root}/game/core/message.h "#pragma once\n#include <platform/render/renderer.h>\n")
  file(WRITE ${root}/game/ui/window_manager.h "#pragma once\n#include \"game/core/message.h\"\n")
  file(WRITE ${root}/game/editor/editor_link.h "#pragma once\n")
  file(WRITE ${root}/game/editor/edit_mgr.h "#pragma once\n")
  file(WRITE ${root}/game/editor/map_folder.h "#pragma once\n")
  file(WRITE ${root}/game/gameplay/fight.cpp "#include \"game/editor/editor_link.h\"\n")
endfunction()

function(expect_check root expected what)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${what}: the check failed on a clean tree:\n${err}")
    endif()
  elseif(rc EQUAL 0)
    message(FATAL_ERROR "${what}: the check passed")
  else()
    string(REGEX REPLACE "[ \t\r\n]+" " " flat "${err}")
    string(FIND "${flat}" "${expected}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${what}: no \"${expected}\" in:\n${err}")
    endif()
  endif()
endfunction()

set(tree ${WORK}/tree)
make_tree(${tree})
expect_check(${tree} "" "a clean tree")

# Each case: the file, the line appended to it, and what the check must say.
set(cases
  "game/core/message.h|#include \"game/ui/window_manager.h\"|game/core/message.h includes game/ui/window_manager.h: game/core may not use game/ui"
  "platform/core/log.h|#include <platform/render/renderer.h>|platform/core/log.h includes platform/render/renderer.h: platform/core may not use platform/render"
  "platform/core/log.h|#include \"../render/renderer.h\"|platform/core/log.h includes ../render/renderer.h: platform/core may not use platform/render"
  "platform/render/renderer.h|#include <game/core/message.h>|the engine layer never uses the game"
  "game/gameplay/fight.cpp|#include \"../editor/map_folder.h\"|game/gameplay reaches game/editor only through game/editor/editor_link.h"
  "game/gameplay/fight.cpp|#include \"game/editor/edit_mgr.h\"|game/gameplay reaches game/editor only through game/editor/editor_link.h"
  "game/gameplay/fight.cpp|#include <SDL.h>|game/gameplay/fight.cpp includes SDL.h: the game reaches SDL only through platform/"
  "game/loose.cpp|#include <string>|game/loose.cpp: a source belongs in one of game/'s folders"
  "game/newfolder/thing.cpp|#include <string>|the folder game/newfolder is not in the layer list")
foreach(case ${cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 expected)
  make_tree(${tree})
  file(APPEND ${tree}/${file} "${line}\n")
  expect_check(${tree} "${expected}" "${line} in ${file}")
endforeach()
file(REMOVE_RECURSE ${tree})
