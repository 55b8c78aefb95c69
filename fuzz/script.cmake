r62_fuzz(fuzz_script_parser SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScriptParserFuzz.cpp LIBS r62_app)
r62_fuzz(fuzz_script_run SOURCES ${CMAKE_CURRENT_LIST_DIR}/ScriptRunFuzz.cpp LIBS r62_app)
r62_fuzz(fuzz_command_line SOURCES ${CMAKE_CURRENT_LIST_DIR}/CommandLineFuzz.cpp LIBS r62_app)
