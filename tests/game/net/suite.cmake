# The server link is tested against a local server that answers canned JSON and serves data packs made in the test.
target_link_libraries(${suite} PRIVATE PkgConfig::httplib PkgConfig::zip)
