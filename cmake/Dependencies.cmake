# Every dependency comes from Debian: its packages (scripts/bootstrap installs them), or one built from
# its source package by our own scripts.
# The browser build takes the same libraries built for it by scripts/web-libs instead.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/WebDependencies.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer SDL2_ttf)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
if(NOT ANDROID)
  # The asset pack's generator alone draws with cairo.
  pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
endif()
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

# Chipmunk2D: Debian's package is built with the library's debug checks, which print a banner for
# every physics space. The game links the same version built in release from Debian's source by
# scripts/chipmunk, kept in the cache outside the build tree.
set(WAVELORN_CHIPMUNK_VERSION "7.0.3-5" CACHE STRING "Debian version of the Chipmunk2D source package")
set(WAVELORN_CHIPMUNK_DIR "" CACHE PATH "A Chipmunk2D release build (include/, lib/); empty: scripts/chipmunk")
# A distribution's build machine has no network and no home to keep a cache in: it links the system's
# shared library, debug checks, banner and all (debian/rules turns this on).
option(WAVELORN_SYSTEM_CHIPMUNK "Link the system's Chipmunk2D (libchipmunk-dev) instead of a release build" OFF)
if(CMAKE_CROSSCOMPILING OR WAVELORN_SYSTEM_CHIPMUNK)
  # A phone's or a browser's build finds the library built for its target in that target's prefix;
  # the system's own build is found where the system keeps it.
  find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
  find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
  add_library(chipmunk::chipmunk UNKNOWN IMPORTED)
  set_target_properties(chipmunk::chipmunk PROPERTIES IMPORTED_LOCATION "${CHIPMUNK_LIBRARY}"
                                                     INTERFACE_INCLUDE_DIRECTORIES "${CHIPMUNK_INCLUDE_DIR}")
else()
  set(chipmunk_prefix "${WAVELORN_CHIPMUNK_DIR}")
  if(NOT chipmunk_prefix)
    # Quick once built: the script finds its cached build and only prints where it is.
    execute_process(COMMAND ${CMAKE_CURRENT_LIST_DIR}/../scripts/chipmunk ${WAVELORN_CHIPMUNK_VERSION}
                    OUTPUT_VARIABLE chipmunk_prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE chipmunk_result)
    if(NOT chipmunk_result EQUAL 0)
      message(FATAL_ERROR "scripts/chipmunk could not build Chipmunk2D ${WAVELORN_CHIPMUNK_VERSION}")
    endif()
  endif()
  if(NOT EXISTS "${chipmunk_prefix}/lib/libchipmunk.a" OR NOT EXISTS "${chipmunk_prefix}/include/chipmunk/chipmunk.h")
    message(FATAL_ERROR "No Chipmunk2D release build in ${chipmunk_prefix}")
  endif()
  add_library(chipmunk::chipmunk STATIC IMPORTED)
  set_target_properties(chipmunk::chipmunk PROPERTIES IMPORTED_LOCATION "${chipmunk_prefix}/lib/libchipmunk.a"
                                                     INTERFACE_INCLUDE_DIRECTORIES "${chipmunk_prefix}/include"
                                                     INTERFACE_LINK_LIBRARIES m)
endif()

if(WAVELORN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WAVELORN_BENCH)
  find_package(benchmark REQUIRED)
endif()
