# The stage road's screens load the package's layouts and talk to the shop tests' canned local server.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
target_sources(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/shop/shop_fixture.cpp)
target_include_directories(${suite} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/game/shop)
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
