r62_bench(bench_ribbon SOURCES ${CMAKE_CURRENT_LIST_DIR}/RibbonBench.cpp LIBS r62_render)
