# Ad manager, its offline network and the services behind the facade.
target_sources(game PRIVATE)
