# `kelvaris play --settings FILE` on a file it cannot use: a non-zero exit, one stderr line naming the
# file, and nothing started (no output of the game). Run by ctest: cmake -DPROGRAM=... -DWORK=... -P this.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/array.json" "[]")

function(expect_refused file)
  execute_process(COMMAND "${PROGRAM}" play --seconds 0 --settings "${file}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  TIMEOUT 60)
  if(rc EQUAL 0 OR NOT rc MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${file}: exit ${rc}, expected a non-zero exit\nstderr: ${err}")
  endif()
  string(FIND "${err}" "${file}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file}: stderr does not name the file: ${err}")
  endif()
  string(STRIP "${err}" line)
  string(FIND "${line}" "\n" newline)
  if(NOT newline EQUAL -1)
    message(FATAL_ERROR "${file}: more than one stderr line: ${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${file}: the game started: ${out}")
  endif()
  message(STATUS "${file}: exit ${rc}: ${line}")
endfunction()

expect_refused("${WORK}/missing.json")
expect_refused("${WORK}/array.json")
