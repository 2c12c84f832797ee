# Runs a built program with command-line arguments and the example session on standard input, and
# checks the exit status and what it wrote: -DPROGRAM= -DARGS= (a ;-list) -DINPUT= -DEXPECT_STATUS=
# -DEXPECT_OUT= (the whole of standard output) -DEXPECT_ERR= (a text standard error holds), and
# optionally -DOUT_FILE=/dev/full to check a failed write and -DLANGUAGE= for TVLAB_LANG.
set(ENV{TVLAB_DISPLAY} stream)
set(ENV{LC_ALL} C)
if(DEFINED LANGUAGE)
  set(ENV{TVLAB_LANG} ${LANGUAGE})
else()
  unset(ENV{TVLAB_LANG})
endif()
set(output_to OUTPUT_VARIABLE out)
if(DEFINED OUT_FILE)
  set(output_to OUTPUT_FILE ${OUT_FILE})
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} INPUT_FILE ${INPUT} ${output_to} ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\nstderr: ${err}")
endif()
if(NOT DEFINED OUT_FILE AND NOT "${out}" STREQUAL "${EXPECT_OUT}")
  message(FATAL_ERROR "standard output is\n'${out}'\nexpected\n'${EXPECT_OUT}'")
endif()
string(FIND "${err}" "${EXPECT_ERR}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "standard error lacks '${EXPECT_ERR}':\n${err}")
endif()
