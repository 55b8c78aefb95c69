r62_fuzz(fuzz_remote_config SOURCES ${CMAKE_CURRENT_LIST_DIR}/RemoteConfigFuzz.cpp LIBS r62_platform)
