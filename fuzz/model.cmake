r62_fuzz(fuzz_model SOURCES ${CMAKE_CURRENT_LIST_DIR}/ModelFuzz.cpp LIBS r62_model)
