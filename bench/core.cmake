r62_bench(bench_engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineCoreBench.cpp LIBS r62_core)
