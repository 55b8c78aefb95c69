r62_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PhysicsBench.cpp LIBS r62_vehicle)
