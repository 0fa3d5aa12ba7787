# The server is tested over real HTTP against its own loopback port.
target_link_libraries(${suite} PRIVATE server PkgConfig::httplib ${SQLITECPP_LIBRARY} PkgConfig::sqlite)

# The server's answer time; built with the tests, run by hand: build-dev/server_bench.
add_executable(server_bench ${PROJECT_SOURCE_DIR}/tests/bench/server_bench.cpp)
target_link_libraries(server_bench PRIVATE server test_support PkgConfig::httplib benchmark::benchmark)
