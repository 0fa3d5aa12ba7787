# The shop screens load the package's layouts and talk to a local server that answers canned JSON.
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
