# The programs' tests run the built programs, which must exist first.
add_dependencies(${suite} torvikan torvikan-drive)
