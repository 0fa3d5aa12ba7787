# The content check reads the package that the assets target builds.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package"
                           TORVIKAN_VERSION="${PROJECT_VERSION}")
# SDL's headers without its compile flags, which would not match the shared precompiled header.
target_include_directories(${suite} SYSTEM PRIVATE ${sdl_INCLUDE_DIRS})
target_link_libraries(${suite} PRIVATE ${sdl_LINK_LIBRARIES})
# The character check reads the tables to know what the package must hold.
target_link_libraries(${suite} PRIVATE tables)
# The name check reads the game's code for the package names it spells out.
target_compile_definitions(${suite} PRIVATE TORVIKAN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
