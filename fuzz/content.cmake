r62_fuzz(fuzz_content SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentFuzz.cpp LIBS r62_content)
