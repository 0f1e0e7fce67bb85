# One set of warnings for every target of the project.
function(wavelorn_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-unused-parameter)
  if(WAVELORN_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
