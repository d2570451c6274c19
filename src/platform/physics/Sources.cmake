# Physics sources of the platform library (Bullet).
target_sources(platform PRIVATE)
