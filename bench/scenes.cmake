find_path(R62_BENCH_RECAST_INCLUDE DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(R62_BENCH_DETOUR Detour REQUIRED)
r62_bench(bench_scenes
          SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameplaySceneBench.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/BareReference.cpp
          LIBS r62_game_scenes ${R62_BENCH_DETOUR})
target_include_directories(bench_scenes SYSTEM PRIVATE ${R62_BENCH_RECAST_INCLUDE})
target_compile_definitions(bench_scenes PRIVATE R62_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
                           R62_BAKED_NAVMESH_DIR="${PROJECT_BINARY_DIR}/${R62_NAVMESH_DIR}")
