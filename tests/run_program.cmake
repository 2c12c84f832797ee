# Runs a built program on its example session through standard input (the stream display) and
# checks its exit status and that its whole transcript is the one kept in docs/gallery.
#   -DPROGRAM=<binary> -DINPUT=<session file> -DEXPECT_STATUS=<n> -DEXPECT_TRANSCRIPT=<file>
#   -DACTUAL=<where to write the transcript of this run> [-DLANGUAGE=<TVLAB_LANG, ru when not given>]
set(ENV{TVLAB_DISPLAY} stream)
# An English locale chooses nothing: the language is TVLAB_LANG's alone.
set(ENV{LC_ALL} en_US.UTF-8)
set(ENV{LANG} en_US.UTF-8)
if(DEFINED LANGUAGE)
  set(ENV{TVLAB_LANG} ${LANGUAGE})
else()
  unset(ENV{TVLAB_LANG})
endif()
execute_process(COMMAND ${PROGRAM} INPUT_FILE ${INPUT} OUTPUT_FILE ${ACTUAL} ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL EXPECT_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT_STATUS}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${EXPECT_TRANSCRIPT} ${ACTUAL}
                RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "the transcript differs from the kept one: diff ${EXPECT_TRANSCRIPT} ${ACTUAL}")
endif()
