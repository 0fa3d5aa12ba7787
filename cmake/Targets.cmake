# Helpers that turn a folder into a target.

# Sets `out` to every .cpp file below `folder`, but for programs' main.cpp and paths that match EXCLUDE.
function(torvikan_sources out folder)
  cmake_parse_arguments(arg "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${arg_EXCLUDE}")
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Precompiles the standard headers that nearly every file needs, and any further ones given.
function(torvikan_precompile target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} PRIVATE <algorithm> <array> <cmath> <filesystem> <functional> <list> <map>
      <memory> <optional> <set> <span> <string> <unordered_map> <vector> <fmt/format.h> <fmt/printf.h> ${ARGN})
  endif()
endfunction()

# A static library of the current folder's sources.
function(torvikan_library name)
  torvikan_sources(sources ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC fmt::fmt)
  torvikan_precompile(${name})
endfunction()
