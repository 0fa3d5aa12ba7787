# The HTTP client is tested against real servers (plain and TLS) in the test itself; the message box against an
# offscreen window. SDL's own compile flags would not match the precompiled headers, so only its headers and libraries
# are taken.
find_package(OpenSSL REQUIRED)
target_link_libraries(${suite} PRIVATE PkgConfig::httplib OpenSSL::SSL OpenSSL::Crypto ${sdl_LINK_LIBRARIES})
target_include_directories(${suite} SYSTEM PRIVATE ${sdl_INCLUDE_DIRS})
