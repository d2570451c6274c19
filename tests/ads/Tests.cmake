# Ad manager tests of game_tests.
target_sources(game_tests PRIVATE)
