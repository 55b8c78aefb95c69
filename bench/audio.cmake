r62_bench(bench_engine_audio SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioBench.cpp LIBS r62_audio)
