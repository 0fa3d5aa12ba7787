# The endless screens' tests load the built package and answer their requests from the canned local server that the
# treasure screens' tests use.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/collection/collection_fixture.cpp)
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/play/play_fixture.cpp)
