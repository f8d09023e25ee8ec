# Warnings are errors in our own code only; library headers are included as system headers.
function(spire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()
