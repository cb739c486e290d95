# Runs a Qt Test program whose standard output is lost (a cross-built one under its emulator): the
# results go to a file, which is printed afterwards; the program's exit status is the test's.
# -DPROGRAM=... -DEMULATOR=... -DLOG=...
execute_process(COMMAND ${EMULATOR} ${PROGRAM} -o "${LOG},txt" RESULT_VARIABLE status)
if(EXISTS "${LOG}")
  file(READ "${LOG}" results)
  message("${results}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ended with ${status}")
endif()
