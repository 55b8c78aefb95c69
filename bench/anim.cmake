r62_bench(bench_engine_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/AnimBench.cpp LIBS r62_anim)
