r62_fuzz(fuzz_script_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScriptParserFuzz.cpp LIBS r62_app)
