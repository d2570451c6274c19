# Parking-jam board scene behaviours.
target_sources(game PRIVATE)
