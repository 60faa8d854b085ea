# The fuzz targets, one per input the game takes from outside: fuzz/<name>.cpp with its seeds
# in tests/fuzz/<name>/. Included where knockout_fuzz(<name> [SOURCES...] DEPS...) is defined:
# by fuzz/ for libFuzzer, and by tests/fuzz/ to replay the seeds in every build.
knockout_fuzz(language_table DEPS ko_game)
knockout_fuzz(format DEPS ko_engine)
knockout_fuzz(store_file DEPS ko_store)
knockout_fuzz(command_line SOURCES ${CMAKE_SOURCE_DIR}/app/options.cpp DEPS ko_game CLI11::CLI11)
# The season it checks plays the game's own modes, whose rows the mode folders add.
knockout_fuzz(stored_save DEPS ko_modes)
knockout_fuzz(replay_file SOURCES ${CMAKE_SOURCE_DIR}/app/replay_file.cpp DEPS ko_core)
