# ui tests of platform_tests.
target_sources(platform_tests PRIVATE)
