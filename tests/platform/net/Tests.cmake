# Web fetch tests of platform_tests, against a local server on 127.0.0.1.
target_sources(platform_tests PRIVATE
  platform/net/WebFetchTest.cpp
)
target_link_libraries(platform_tests PRIVATE test_http)
