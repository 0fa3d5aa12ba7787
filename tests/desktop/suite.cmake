# The programs' tests run the built programs, which must exist first.
add_dependencies(${suite} torvikan torvikan-drive)
# The flaky connection's tests stand a small game server behind it.
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
