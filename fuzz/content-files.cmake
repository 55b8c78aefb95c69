# Each content file through the reader the game loads it with (fuzz_content_<file>).
foreach(file modes gameplay hud menu daily-bonus reminder audio buses road roadside stations
             environment levels)
  r62_fuzz(fuzz_content_${file} SOURCES ${CMAKE_CURRENT_LIST_DIR}/ContentFileFuzz.cpp
           LIBS r62_scene_content DEFINES R62_FUZZ_FILE="${file}.json")
endforeach()
