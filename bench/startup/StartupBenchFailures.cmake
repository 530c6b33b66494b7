# Runs bench_startup where it cannot measure, and expects each run to stop
# with a non-zero exit, nothing on its output and one line on its error
# output that says why (no figures of runs that failed, no crash reports).
#
#   cmake -DBENCH=bench_startup -DASSETS=assets -DWORK=scratch -P StartupBenchFailures.cmake
#
# Runs under a display; the case without one takes it away itself.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/empty")
file(WRITE "${WORK}/file" "not a folder\n")
# Laid out as the assets are, but its font is not one: only a run finds that.
foreach(folder fonts graphics sounds levels music ui-themes)
  file(MAKE_DIRECTORY "${WORK}/broken/${folder}")
endforeach()
file(WRITE "${WORK}/broken/fonts/pico-8.ttf" "not a font\n")

set(display "$ENV{DISPLAY}")

function(expect_one_line case folder display_name reason)
  set(ENV{DISPLAY} "${display_name}")
  execute_process(COMMAND "${BENCH}" "${folder}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
  string(REGEX MATCHALL "\n" ends "${errors}")
  list(LENGTH ends lines)
  if(result STREQUAL "0" OR NOT output STREQUAL "" OR NOT lines EQUAL 1
     OR NOT errors MATCHES "^bench_startup: [^\n]*${reason}")
    message(SEND_ERROR "${case}: expected one line with '${reason}' and a failing exit, got exit '${result}'\n"
      "output:\n${output}\nerror output:\n${errors}")
  endif()
endfunction()

expect_one_line("a folder that does not exist" "${WORK}/missing" "${display}" "no such folder")
expect_one_line("a file" "${WORK}/file" "${display}" "not a folder")
expect_one_line("a folder without the assets" "${WORK}/empty" "${display}" "holds no game assets")
expect_one_line("assets the game cannot load" "${WORK}/broken" "${display}" "start-up failed: Could not load font")
expect_one_line("no display" "${ASSETS}" "" "no display")
