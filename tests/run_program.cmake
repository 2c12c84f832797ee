# Runs a built program on an input file through standard input (the stream display) and checks its
# exit status and that its transcript holds a text.
set(ENV{TVLAB_DISPLAY} stream)
execute_process(COMMAND ${PROGRAM} INPUT_FILE ${INPUT} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${err}")
endif()
string(FIND "${out}" "${EXPECT_TEXT}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "transcript lacks '${EXPECT_TEXT}':\n${out}")
endif()
