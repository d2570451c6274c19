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
  # Desktop process start: libcurl and the ~25 libraries under it are opened on the first fetch
  # (CurlOnDemand.cpp) instead of mapped by the loader in every run; a headless run never
  # fetches. Off, libcurl is linked as usual.
  option(BUSGAME_CURL_ON_DEMAND "Open libcurl on the first web fetch, not at process start" ON)
  if(BUSGAME_CURL_ON_DEMAND)
    target_sources(platform PRIVATE platform/net/CurlOnDemand.cpp)
    target_include_directories(platform PRIVATE ${CURL_INCLUDE_DIRS})
    target_link_libraries(platform PRIVATE ${CMAKE_DL_LIBS})
  else()
    target_link_libraries(platform PRIVATE CURL::libcurl)
  endif()
endif()
