# The notices file every build ships beside the game: our own licence, then the notice of every
# third-party work the build carries inside it (a library linked in, the font in the pack), as
# Debian's packages of those works state them. The pieces live in notices/.
#   wavelorn_notices(OUTPUT FILE PIECES name...)
function(wavelorn_notices)
  cmake_parse_arguments(arg "" "OUTPUT" "PIECES" ${ARGN})
  file(READ "${PROJECT_SOURCE_DIR}/LICENSE" licence)
  set(text "Wavelorn, its code and its generated asset pack, is released under the MIT licence:\n\n${licence}")
  string(APPEND text "\nThis build also carries the following works, each under its own licence.\n")
  set(depends "${PROJECT_SOURCE_DIR}/LICENSE")
  foreach(piece IN LISTS arg_PIECES)
    set(file "${PROJECT_SOURCE_DIR}/notices/${piece}.txt")
    file(READ "${file}" notice)
    string(APPEND text "\n\n${notice}")
    list(APPEND depends "${file}")
  endforeach()
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${depends})
  # Written only when the text changed, so an unchanged file keeps its time and nothing rebuilds.
  file(WRITE "${arg_OUTPUT}.new" "${text}")
  configure_file("${arg_OUTPUT}.new" "${arg_OUTPUT}" COPYONLY)
  file(REMOVE "${arg_OUTPUT}.new")
endfunction()

# The desktop game links Chipmunk2D in; SDL and its libraries, freetype and tinyxml2 are the system's
# shared libraries, with their own notices. The browser build carries them all, with emscripten's
# runtime and the decoders inside SDL's libraries; the Android app carries them all too, built for
# the phone, without emscripten's runtime.
set(WAVELORN_ANDROID_NOTICES comfortaa chipmunk sdl2 sdl2-image sdl2-mixer sdl2-ttf freetype tinyxml2)
set(WAVELORN_NOTICES "${PROJECT_BINARY_DIR}/NOTICES.txt")
if(EMSCRIPTEN)
  wavelorn_notices(OUTPUT "${WAVELORN_NOTICES}"
                   PIECES comfortaa chipmunk sdl2 sdl2-image sdl2-mixer sdl2-ttf freetype tinyxml2 emscripten)
else()
  wavelorn_notices(OUTPUT "${WAVELORN_NOTICES}" PIECES comfortaa chipmunk)
endif()
