# The server is tested through real HTTP on free loopback ports, and its store is opened directly to check it.
target_link_libraries(${suite} PRIVATE server PkgConfig::httplib ${SQLITECPP_LIBRARY} PkgConfig::sqlite)
