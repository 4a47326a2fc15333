# The page's program: tangent.js (a factory, createTangent), its threads' tangent.worker.js,
# tangent.wasm, and tangent.data, the resources and the bundled fonts (TANGENT_WEB_FONTS, made by
# tools/web/fonts.py) preloaded into the browser's memory file system as /resources and /fonts.
# index.html is ours (tools/web/index.html): emcc's own page does not fit a game.
set(TANGENT_WEB_FONTS "" CACHE PATH "The bundled fonts with their table (tools/web/fonts.py)")
set_target_properties(tangent PROPERTIES SUFFIX ".js")
file(WRITE ${CMAKE_BINARY_DIR}/web_js_functions.json "[\"$dynCall\", \"$autoResumeAudioContext\"]\n")
math(EXPR TANGENT_WEB_THREADS "${TANGENT_WORKER_THREADS} + 1")
target_link_options(tangent PRIVATE
  -sMODULARIZE=1 -sEXPORT_NAME=createTangent -sENVIRONMENT=web,worker,node
  # A fixed set of workers made before the game starts: a thread started later would need the
  # page to get control back first, which a running game never gives. They are the engine's
  # worker pool, the only threads the game starts (platform/core/worker_pool.h), and one for SDL's
  # audio where its driver mixes on a thread (the dummy driver of the replays under Node; the
  # page's Web Audio driver mixes in the browser's own audio callback). One thread more would
  # fail at once (STRICT=2) rather than freeze the page.
  -sPTHREAD_POOL_SIZE=${TANGENT_WEB_THREADS} -sPTHREAD_POOL_SIZE_STRICT=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -lnodefs.js -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,NODEFS,addRunDependency,removeRunDependency
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  # SDL's audio calls these from JavaScript: kept although no C code names them (a file, as
  # their names start with a dollar sign that no shell line keeps).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_js_functions.json
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${TANGENT_WEB_FONTS}@/fonts")
