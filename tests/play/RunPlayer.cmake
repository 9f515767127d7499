# Runs the player once and checks what it did. Used by the CTest entries of CMakeLists.txt:
#   cmake -DPLAYER=path -DARGS="a;b;c" [-DEXPECT_EXIT=n] [-DEXPECT_STDERR=text] [-DEXPECT_STDOUT_FILE=path]
#         -P RunPlayer.cmake
# EXPECT_STDOUT_FILE: stdout must equal the file's text.
execute_process(COMMAND ${PLAYER} ${ARGS} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()
if(NOT status STREQUAL EXPECT_EXIT)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_EXIT}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_STDERR)
  string(FIND "${err}" "${EXPECT_STDERR}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "stderr lacks '${EXPECT_STDERR}':\n${err}")
  endif()
endif()
if(DEFINED EXPECT_STDOUT_FILE)
  file(READ ${EXPECT_STDOUT_FILE} expected)
  if(NOT out STREQUAL expected)
    message(FATAL_ERROR "stdout differs from ${EXPECT_STDOUT_FILE}:\n${out}")
  endif()
endif()
