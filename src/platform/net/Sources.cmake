# Web fetch sources of the platform library: http, https and file addresses, through libcurl on
# the desktop and the browser's fetch on the web.
target_sources(platform PRIVATE
  platform/net/NetworkWebFetch.cpp
  platform/net/NullWebFetch.cpp
  platform/net/WebAddress.cpp
)
if(EMSCRIPTEN)
  target_sources(platform PRIVATE platform/net/BrowserAddress.cpp platform/net/BrowserTransfer.cpp)
  target_link_options(platform INTERFACE -sFETCH=1)
else()
  find_package(CURL REQUIRED)
  target_sources(platform PRIVATE platform/net/CurlAddress.cpp platform/net/CurlTransfer.cpp)
  target_link_libraries(platform PRIVATE CURL::libcurl)
endif()
