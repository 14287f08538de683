# The web build's app: kana.js, kana.wasm and kana.data (the assets, mounted at /assets beside
# the program's own folder "/", where the app looks first) in KANA_WEB_SITE, with a plain page
# of its own (dev.html) to run it; the site's real page, manifest and worker are written apart.
set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/os/web)
set_target_properties(kana PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KANA_WEB_SITE} SUFFIX ".js")
target_link_options(kana PRIVATE
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sEXIT_RUNTIME=0
  # Module.kanaDriver's way in, and what the page's own code calls.
  -sEXPORTED_FUNCTIONS=_main,_kana_driver_line,_kana_page_hidden
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL's audio calls emscripten's helpers that resume the sound at the first touch and call back
  # into the program; this emscripten does not link them by itself. (A file: "$" has no safe
  # spelling on a command line through make.)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/library-functions.json
  -lidbfs.js
  --pre-js ${web_dir}/page-start.js
  "SHELL:--preload-file ${KANA_WEB_ASSETS}@/assets"
  # The stroke tool's sources stay behind: the app reads the templates made from them.
  "SHELL:--exclude-file ${KANA_WEB_ASSETS}/strokes")
set_property(TARGET kana APPEND PROPERTY LINK_DEPENDS ${web_dir}/page-start.js)
configure_file(${web_dir}/dev.html ${KANA_WEB_SITE}/dev.html COPYONLY)
