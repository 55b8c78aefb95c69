r62_bench(bench_desktop
          SOURCES ${CMAKE_CURRENT_LIST_DIR}/DesktopBench.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/MinimalGlReference.cpp
          LIBS r62_desktop r62_app r62_render)
