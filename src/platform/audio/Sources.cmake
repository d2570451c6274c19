# Audio sources of the platform library.
target_sources(platform PRIVATE)
