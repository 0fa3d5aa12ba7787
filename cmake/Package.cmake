# The asset package: tools/build_package.py turns assets/ into <build>/package.
file(GLOB_RECURSE package_inputs CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/data/* ${PROJECT_SOURCE_DIR}/tools/*.py)

# A list of the inputs is an input too, so that removing a source rebuilds the package.
file(CONFIGURE OUTPUT package.inputs CONTENT "${package_inputs}" @ONLY)

add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/package.stamp
  COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tools/build_package.py
          --out ${PROJECT_BINARY_DIR}/package --version ${PROJECT_VERSION}
  COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/package.stamp
  DEPENDS ${package_inputs} ${PROJECT_BINARY_DIR}/package.inputs
  COMMENT "Building the asset package")
add_custom_target(assets ALL DEPENDS ${PROJECT_BINARY_DIR}/package.stamp)
