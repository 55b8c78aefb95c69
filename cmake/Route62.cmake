# Shared build rules of route62.

set(R62_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wconversion -Wno-sign-conversion)
# Errors in the project's presets and CI only: packagers build with their own compilers and
# flags, where a new or false warning must not stop the build.
if(ROUTE62_WERROR)
  list(APPEND R62_WARNINGS -Werror)
endif()

# A unity build compiles each library's and test's sources in batches: the headers they share
# (the standard library, GoogleTest, nlohmann-json) are parsed and their templates generated once
# a batch instead of once a file, about half the CPU of a clean build. Types a .cpp defines in an
# anonymous namespace look to the compiler as if a header used them, hence the warning switched off.
if(CMAKE_UNITY_BUILD)
  list(APPEND R62_WARNINGS -Wno-subobject-linkage)
endif()

if(ROUTE62_FUZZ)
  # Every library gets coverage hooks so the fuzzers can steer into project code.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(ROUTE62_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# r62_add_subdirectories(<parent> <sub>...): adds each <parent>/<sub> that has a CMakeLists.txt.
function(r62_add_subdirectories parent)
  foreach(sub ${ARGN})
    set(dir ${CMAKE_CURRENT_SOURCE_DIR}/${parent}/${sub})
    if(EXISTS ${dir}/CMakeLists.txt)
      add_subdirectory(${dir} ${CMAKE_CURRENT_BINARY_DIR}/${parent}/${sub})
    endif()
  endforeach()
endfunction()

# r62_library(<name> SOURCES ... LIBS ...): a static library with the project's warnings.
function(r62_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${R62_WARNINGS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# r62_test(<name> SOURCES ... LIBS ...): a GoogleTest program registered with ctest.
function(r62_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${R62_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(ARG_ENVIRONMENT)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300
                         ENVIRONMENT "${ARG_ENVIRONMENT}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# r62_bench(<name> SOURCES ... LIBS ...): a Google Benchmark program.
function(r62_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${R62_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
