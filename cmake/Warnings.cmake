# Warnings are errors in the project's own code.
function(ppdui_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror -Wno-missing-field-initializers)
endfunction()
