# The guide's tests load the package's layouts and skeletons that the assets target builds.
target_compile_definitions(${suite} PRIVATE TORVIKAN_PACKAGE_DIR="${PROJECT_BINARY_DIR}/package")
