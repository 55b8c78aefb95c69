r62_bench(bench_tween
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TweenBench.cpp
  LIBS r62_tween r62_ui)
