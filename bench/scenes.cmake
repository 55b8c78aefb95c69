if(TARGET r62_game_scenes)
  r62_bench(bench_scenes SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameplaySceneBench.cpp
            LIBS r62_game_scenes)
  target_compile_definitions(bench_scenes PRIVATE R62_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content")
endif()
