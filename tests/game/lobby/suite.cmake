# The lobby's tests load the layouts and the theme of the package that the assets target builds.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
# The download screen is tested against a resource server on loopback that serves packs made in the test.
target_link_libraries(${suite} PRIVATE PkgConfig::httplib PkgConfig::zip)
