# Web fetch sources of the platform library: libcurl for http, https and file addresses.
find_package(CURL REQUIRED)
target_sources(platform PRIVATE
  platform/net/CurlWebFetch.cpp
  platform/net/NullWebFetch.cpp
  platform/net/WebAddress.cpp
)
target_link_libraries(platform PRIVATE CURL::libcurl)
