r62_bench(bench_desktop SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopBench.cpp LIBS r62_desktop r62_app)
