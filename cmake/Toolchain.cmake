# Compiler, linker and cache settings shared by every target.

find_program(QORIN_CCACHE ccache)
if(QORIN_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${QORIN_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${QORIN_CCACHE})
endif()

find_program(QORIN_MOLD mold)
if(QORIN_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# Debug sections compressed: a build tree with every test program is well under half the size.
add_compile_options(-gz)
add_link_options(-gz)
# Guard every shared library against unresolved symbols.
add_link_options(LINKER:--no-undefined)

if(QORIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
