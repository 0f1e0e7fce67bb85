# The browser build's libraries: SDL2 and its three companions, freetype, tinyxml2 and Chipmunk2D,
# built for WebAssembly by scripts/web-libs into WAVELORN_WEB_LIBS (include/ and lib/). Each is named
# by its archive's path: asked for by name (-lSDL2_mixer), emscripten reaches for a download of its
# own instead. The targets carry the names the desktop's pkg-config targets have, so the engine's
# and the game's CMake files stay as they are.
set(WAVELORN_WEB_LIBS "" CACHE PATH "Folder of the libraries built by scripts/web-libs")
if(NOT WAVELORN_WEB_LIBS OR NOT EXISTS "${WAVELORN_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "WAVELORN_WEB_LIBS must name the folder scripts/web-libs printed")
endif()
set(web_lib "${WAVELORN_WEB_LIBS}/lib")
set(web_include "${WAVELORN_WEB_LIBS}/include")

# Linked in this order: each library before the ones it uses.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${web_include}/SDL2" "${web_include}")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${web_lib}/libSDL2_mixer.a" "${web_lib}/libSDL2_image.a"
                                               "${web_lib}/libSDL2_ttf.a" "${web_lib}/libfreetype.a"
                                               "${web_lib}/libSDL2.a")

add_library(PkgConfig::TINYXML2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::TINYXML2 INTERFACE "${web_include}")
target_link_libraries(PkgConfig::TINYXML2 INTERFACE "${web_lib}/libtinyxml2.a")

add_library(chipmunk::chipmunk INTERFACE IMPORTED)
target_include_directories(chipmunk::chipmunk INTERFACE "${web_include}")
target_link_libraries(chipmunk::chipmunk INTERFACE "${web_lib}/libchipmunk.a")

# nlohmann's JSON is headers only: the machine's own copy, seen through a folder that holds nothing
# else, so none of the machine's C library headers shadow the browser's.
find_path(WAVELORN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(json_view "${CMAKE_BINARY_DIR}/json-include")
file(MAKE_DIRECTORY "${json_view}")
file(CREATE_LINK "${WAVELORN_JSON_DIR}/nlohmann" "${json_view}/nlohmann" SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${json_view}")

# No threads on the web: the loaders run in slices of the frame loop instead.
add_library(Threads::Threads INTERFACE IMPORTED)
