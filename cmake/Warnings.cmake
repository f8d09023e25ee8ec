# Warnings are errors in our own code only; library headers are included as system headers.
function(spire_warnings target)
  # GCC 12 reports false -Wrestrict and -Wstringop-overflow errors inside std::string at -O3.
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers "$<$<CXX_COMPILER_ID:GNU>:-Wno-restrict;-Wno-stringop-overflow>")
endfunction()
