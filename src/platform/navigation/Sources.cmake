# Navigation sources of the platform library (Recast/Detour).
target_sources(platform PRIVATE)
