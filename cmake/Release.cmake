# What every optimised build of the desktop game gets, whoever builds it (our presets, cpack, a
# distribution's packaging): the usual hardening, and no trace of the folders it was built in.

# Every build but the debug ones, where fortify cannot work without optimisation and the sanitizers
# bring their own checks. A distribution's empty or "None" build type counts as a release.
set(release_only "$<NOT:$<CONFIG:Debug>>")

if(NOT EMSCRIPTEN AND NOT ANDROID)
  # A distribution's flags may already fortify, at its own level: that one stands.
  if(NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
    add_compile_definitions("$<${release_only}:_FORTIFY_SOURCE=2>")
  endif()
  add_compile_options("$<${release_only}:-fstack-protector-strong>" "$<${release_only}:-fstack-clash-protection>")
  # Control-flow protection where the processor has it (x86).
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-fcf-protection WAVELORN_HAS_CF_PROTECTION)
  if(WAVELORN_HAS_CF_PROTECTION)
    add_compile_options("$<${release_only}:-fcf-protection>")
  endif()
  # Read-only relocations, bound when the program starts.
  add_link_options("$<${release_only}:LINKER:-z,relro>" "$<${release_only}:LINKER:-z,now>")
endif()

# Paths in the debug information, __FILE__ and the like name the tree, not where it was checked out.
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "-ffile-prefix-map=${PROJECT_BINARY_DIR}=.")
