# The web build's libraries: the targets the desktop build gets from pkg-config and CMake's
# find modules, made here from the static WebAssembly libraries that scripts/web built from
# Debian's source packages into KNOCKOUT_WEB_PREFIX.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "KNOCKOUT_WEB wants Emscripten's toolchain: run scripts/web")
endif()
set(KNOCKOUT_WEB_PREFIX "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/web installed the WebAssembly libraries")
set(web_include ${KNOCKOUT_WEB_PREFIX}/include)
set(web_lib ${KNOCKOUT_WEB_PREFIX}/lib)

# Threads: the ad network's worker and the scene preparation run on Web Workers over shared
# memory, so every object file is built with -pthread. C++ exceptions are caught as on the
# desktop (a damaged table or save is reported, not fatal).
add_compile_options(-pthread -fexceptions)
add_link_options(-pthread -fexceptions)
add_library(Threads::Threads INTERFACE IMPORTED)
# The header-only libraries, which the desktop finds in /usr/include, and a <coroutine> for
# this Emscripten's libc++ (app/web/compat).
include_directories(SYSTEM ${web_include} ${CMAKE_SOURCE_DIR}/app/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# web_library(<target> <include dirs> <archives...>)
function(web_library target includes)
  add_library(${target} INTERFACE IMPORTED)
  set(archives)
  foreach(name ${ARGN})
    if(NOT EXISTS ${web_lib}/lib${name}.a)
      message(FATAL_ERROR "${web_lib}/lib${name}.a is missing: run scripts/web deps")
    endif()
    list(APPEND archives ${web_lib}/lib${name}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

web_library(PkgConfig::SDL2 "${web_include}/SDL2" SDL2)
web_library(PkgConfig::SDL2_TTF "${web_include}/SDL2" SDL2_ttf freetype)
web_library(PkgConfig::SDL2_MIXER "${web_include}/SDL2" SDL2_mixer)
set(SDL2_MIXER_INCLUDE_DIRS ${web_include}/SDL2)
set(SDL2_TTF_INCLUDE_DIRS ${web_include}/SDL2)
# WebGL 2 through Emscripten's own GL ES 3 headers; the renderer takes its ES path.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
set_target_properties(PkgConfig::EPOXY PROPERTIES INTERFACE_COMPILE_DEFINITIONS KNOCKOUT_GLES)
web_library(PkgConfig::BULLET "${web_include}/bullet" BulletSoftBody BulletDynamics BulletCollision
            LinearMath)
web_library(PkgConfig::UNIBREAK "${web_include}" unibreak)
web_library(SQLite::SQLite3 "${web_include}" sqlite3)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
set(RECAST_LIB ${web_lib}/libRecast.a)
set(DETOUR_LIB ${web_lib}/libDetour.a)
set(DETOUR_CROWD_LIB ${web_lib}/libDetourCrowd.a)
set(RECAST_INCLUDE ${web_include}/recastnavigation)
set(STB_INCLUDE ${web_include}/stb)

# The modes register themselves from static initialisers, so their libraries are linked
# whole; CMake knows no whole-archive form for Emscripten's linker, which takes GNU ld's.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>"
    "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
