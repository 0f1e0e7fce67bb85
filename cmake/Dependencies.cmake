# Every dependency comes from Debian's packages (scripts/bootstrap installs them). The browser build
# takes the same libraries built for it by scripts/web-libs instead.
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

# Chipmunk2D ships neither a pkg-config file nor a CMake package on Debian.
find_path(CHIPMUNK_INCLUDE_DIR chipmunk/chipmunk.h REQUIRED)
find_library(CHIPMUNK_LIBRARY chipmunk REQUIRED)
add_library(chipmunk::chipmunk UNKNOWN IMPORTED)
set_target_properties(chipmunk::chipmunk PROPERTIES IMPORTED_LOCATION "${CHIPMUNK_LIBRARY}"
                                                   INTERFACE_INCLUDE_DIRECTORIES "${CHIPMUNK_INCLUDE_DIR}")

if(WAVELORN_TESTS)
  find_package(GTest REQUIRED)
endif()
if(WAVELORN_BENCH)
  find_package(benchmark REQUIRED)
endif()
