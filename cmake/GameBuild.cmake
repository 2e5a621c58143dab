# Warnings and sanitizers for every target of the project.
add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wpedantic)
# The test build (sanitizers, gcc) treats every warning as an error; so do the
# builds CI checks for warnings (GAME_WARNINGS_AS_ERRORS: the release build
# with gcc and with clang, and the fuzz build). A release build for playing
# only warns: another compiler or optimisation level may warn differently.
option(GAME_WARNINGS_AS_ERRORS "Treat every warning as an error" OFF)
if(GAME_SANITIZE OR GAME_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
if(GAME_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# ThreadSanitizer (the "tsan" preset, scripts/tsan): the threaded parts (the
# sound host's audio thread and mixer, the frame loop's main-thread queue, the
# image decode workers and the texture cache's uploads of their images) run
# under it. It cannot be combined with AddressSanitizer.
option(GAME_TSAN "Build with ThreadSanitizer" OFF)
if(GAME_TSAN)
  if(GAME_SANITIZE)
    message(FATAL_ERROR "GAME_TSAN and GAME_SANITIZE cannot be combined")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# Fuzzing: every library instrumented for libFuzzer (the fuzz programs alone
# link its driver with -fsanitize=fuzzer) and checked by the sanitizers.
if(GAME_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "GAME_FUZZ needs clang (scripts/fuzz configures it)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# game_library(<name> [DEPS ...]): a static library of every .cpp below the
# current folder (subfolders included), public include roots at the folder and
# at its parent, so that other libraries name it: "records/GameConfig.h". A
# folder without sources yet is an interface library of its dependencies.
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${parent})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR} ${parent})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# game_test(<name> SOURCES ... [DEPS ...] [DISPLAY]): a GoogleTest program (its
# main, tests/support/TestMain.cpp, fails a test on an unexpected error report) whose
# tests are registered with ctest. DISPLAY tests need an X display (the test
# command runs ctest under Xvfb); they are labelled "display". COST <n> marks a
# long test so that a parallel ctest starts it among the first (a fresh build
# has no timings yet, and a long test started last stretches the whole run).
function(game_test name)
  cmake_parse_arguments(ARG "DISPLAY" "COST" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_COST)
    set(ARG_COST 0)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_support GTest::gtest GTest::gmock test_main)
  set(labels unit)
  if(ARG_DISPLAY)
    set(labels display)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${labels}" TIMEOUT 600 COST ${ARG_COST}
    DISCOVERY_TIMEOUT 60)
endfunction()
