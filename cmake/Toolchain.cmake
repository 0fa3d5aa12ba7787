# Language level, warnings, sanitizers, and the tools that speed a build up when they are installed.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers leave fields to their defaults on purpose.
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 raises these wrongly inside std::string at -O2.
  add_compile_options(-Wno-restrict -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
endif()
add_compile_definitions(_GLIBCXX_ASSERTIONS)
if(TORVIKAN_WERROR)
  add_compile_options(-Werror)
endif()

if(TORVIKAN_SANITIZE)
  # GCC leaves a float turned to an out-of-range integer out of "undefined"; content and answers can carry one.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
if(TORVIKAN_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
  # RapidJSON's internal stack does arithmetic on a null pointer before its first push; nothing reads through it.
  add_compile_options(-fno-sanitize=pointer-overflow)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # The settings let ccache work with precompiled headers and share results between checkouts.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_link_options(-fuse-ld=mold)
endif()
