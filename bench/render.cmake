r62_bench(bench_render SOURCES ${CMAKE_CURRENT_LIST_DIR}/RenderBench.cpp LIBS r62_render)
target_compile_definitions(bench_render PRIVATE ROUTE62_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
