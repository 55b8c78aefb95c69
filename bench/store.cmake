r62_bench(bench_settings_store
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/SettingsStoreBench.cpp
  LIBS r62_store)
