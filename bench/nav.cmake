r62_bench(bench_nav SOURCES ${CMAKE_CURRENT_LIST_DIR}/NavBench.cpp LIBS r62_nav r62_map)
