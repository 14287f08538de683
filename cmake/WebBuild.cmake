# The app for the browser: compiled by emscripten against the static libraries that
# scripts/web/deps.sh builds from Debian's source packages into KANA_WEB_DEPS_PREFIX, and linked
# into a .js, a .wasm and a .data file (the assets) in KANA_WEB_SITE. The assets are made by a
# desktop build (its tools run on this machine): KANA_WEB_ASSETS names that build's folder.
# scripts/web/build.sh does all of it.
#
# The same targets as on the desktop stand for the libraries, so src/CMakeLists.txt reads alike
# for both.

set(KANA_WEB_DEPS_PREFIX "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH
  "The prefix the web build's libraries are installed in (scripts/web/deps.sh)")
set(KANA_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH
  "The built asset folder packed into the web build's .data file")
set(KANA_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH
  "Where the web build's .js, .wasm and .data files are written")

set(prefix ${KANA_WEB_DEPS_PREFIX})
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype png16 z pugixml sqlite3)
  if(NOT EXISTS ${prefix}/lib/lib${lib}.a)
    message(FATAL_ERROR "${prefix}/lib/lib${lib}.a is missing: run scripts/web/deps.sh "
      "(or point KANA_WEB_DEPS_PREFIX at its prefix)")
  endif()
endforeach()

# Debian's emcc runs its JavaScript optimiser with node, which finds Debian's node modules (acorn)
# only through NODE_PATH: set for the link whatever shell the build runs in.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# EM_ASM's JavaScript names its arguments $0, $1...
list(APPEND KANA_WARNINGS -Wno-dollar-in-identifier-extension)
# Exceptions are caught in the app (emscripten leaves catching off unless asked).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(kana_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(libs)
  foreach(lib ${ARGN})
    list(APPEND libs ${prefix}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include;${prefix}/include/SDL2")
endfunction()
# The picture and sound libraries are linked in: there is nothing to load later in a page.
kana_web_library(PkgConfig::SDL2_CORE SDL2_ttf freetype png16 z SDL2_image SDL2_mixer SDL2)
kana_web_library(PkgConfig::SDL2 SDL2_ttf freetype png16 z SDL2_image SDL2_mixer SDL2)
kana_web_library(PkgConfig::PUGIXML pugixml)
kana_web_library(PkgConfig::SQLITE3 sqlite3)
set(SDL2_INCLUDE_DIRS ${prefix}/include/SDL2)
set(SDL2_MIXER_INCLUDE_DIRS ${prefix}/include/SDL2)
set(KANA_IMAGE_LIBRARY "linked")
set(KANA_MIXER_LIBRARY "linked")
add_compile_definitions(KANA_LINKED_MEDIA_LIBRARIES)
# Header-only, from the -dev package, which deps.sh links into the prefix.
if(NOT EXISTS ${prefix}/include/tweeny/tweeny.h)
  message(FATAL_ERROR "${prefix}/include/tweeny is missing: run scripts/web/deps.sh")
endif()
set(TWEENY_INCLUDE_DIR ${prefix}/include)
