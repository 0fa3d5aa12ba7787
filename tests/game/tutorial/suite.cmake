# The guide's tests load the package's layouts and skeletons that the assets target builds.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
# The lessons' requests go to the shop tests' canned local server.
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/shop/shop_fixture.cpp)
target_include_directories(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/shop)
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
