# Configuration files a player or the data directory can hold.
r62_fuzz(fuzz_bindings SOURCES ${CMAKE_CURRENT_LIST_DIR}/BindingsFuzz.cpp LIBS r62_render)
r62_fuzz(fuzz_hud_actions SOURCES ${CMAKE_CURRENT_LIST_DIR}/HudActionsFuzz.cpp LIBS r62_desktop)
r62_fuzz(fuzz_ad_network SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdNetworkFuzz.cpp LIBS r62_platform)
r62_fuzz(fuzz_notifications SOURCES ${CMAKE_CURRENT_LIST_DIR}/NotificationsFuzz.cpp
         LIBS r62_platform)
r62_fuzz(fuzz_services SOURCES ${CMAKE_CURRENT_LIST_DIR}/ServicesFuzz.cpp LIBS r62_game_services)
r62_fuzz(fuzz_sound_recipes SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundRecipesFuzz.cpp
         LIBS r62_audio_sdl)
r62_fuzz(fuzz_sprite_recipes SOURCES ${CMAKE_CURRENT_LIST_DIR}/SpriteRecipesFuzz.cpp
         LIBS r62_render)
r62_fuzz(fuzz_picture SOURCES ${CMAKE_CURRENT_LIST_DIR}/PictureFuzz.cpp LIBS r62_platform)
