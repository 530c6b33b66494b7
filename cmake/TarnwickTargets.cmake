# Shared settings for every target of the game.

function(tarnwick_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
  if(TARNWICK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tarnwick_library(name SOURCES ... [PUBLIC ...] [PRIVATE ...]): one static
# library. PUBLIC are the libraries its headers need, PRIVATE the ones only its
# sources use. Every target finds headers from the repository root
# ("game/Level.hpp"). A unity build in batches of 8; CI builds each library as
# one batch (setup.sh), where helpers of the same name in two files clash.
function(tarnwick_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  tarnwick_warnings(${name})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
endfunction()

# tarnwick_display_base(out): the display number a windowed test searches a
# free display from (xvfb-run -n). Each test gets its own: two servers started
# at once from the same number can end up shared, and the first to finish
# takes the display from the other.
function(tarnwick_display_base out)
  get_property(display_base GLOBAL PROPERTY TARNWICK_NEXT_DISPLAY)
  if(NOT display_base)
    set(display_base 140)
  endif()
  math(EXPR next_base "${display_base} + 7")
  set_property(GLOBAL PROPERTY TARNWICK_NEXT_DISPLAY ${next_base})
  set(${out} ${display_base} PARENT_SCOPE)
endfunction()

# tarnwick_test(name SOURCES ... LIBS ... [WINDOW])
# A test executable registered with CTest. WINDOW tests need an X display and
# run under a virtual one; the others run without any display.
function(tarnwick_test name)
  cmake_parse_arguments(ARG "WINDOW" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} tarnwick_support GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    TARNWICK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TARNWICK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  tarnwick_warnings(${name})
  set(env "ALSOFT_DRIVERS=null")
  if(ARG_WINDOW)
    # -noreset: by default the server resets when its last client leaves, and
    # a test that opens the next window during that reset cannot connect.
    tarnwick_display_base(display_base)
    add_test(NAME ${name}
      COMMAND xvfb-run -a -n ${display_base} -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${name}>)
    # Mesa keeps a small allocation alive past exit on every windowed run.
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
    # The heap kept as the game keeps it (keepFreedHeapForReuse): without it the
    # software driver's buffers for every drawn and read-back frame are mapped
    # and faulted in anew, which made the pixel tests several times slower.
    # The values are those of framework/HeapReuse.cpp.
    list(APPEND env "GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=67108864")
    set_tests_properties(${name} PROPERTIES LABELS window RUN_SERIAL FALSE)
  else()
    add_test(NAME ${name} COMMAND $<TARGET_FILE:${name}>)
    # Nothing here may need a display.
    list(APPEND env "DISPLAY=")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
