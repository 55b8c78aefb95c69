r62_fuzz(fuzz_cross_promotion SOURCES ${CMAKE_CURRENT_LIST_DIR}/CrossPromotionFuzz.cpp
         LIBS r62_game_services)
