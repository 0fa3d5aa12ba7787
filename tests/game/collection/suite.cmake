# The treasure screens' tests load the built package and answer their requests from a canned local server.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
target_link_libraries(${suite} PRIVATE PkgConfig::httplib)
