# Runs a test process whose test passes but loses a block (lostblock.cpp), with the settings of
# the suite's runs, and demands that the leak check fails it with LeakSanitizer's report naming
# the function that took the block: a check that was switched off or no longer runs cannot pass
# unseen.
execute_process(COMMAND "${PROBE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT out MATCHES "\\[  PASSED  \\] 1 test")
    message(FATAL_ERROR "The lost block's test did not pass:\n${out}\n${err}")
endif()
if(status EQUAL 0)
    message(FATAL_ERROR "A test process that lost a block ended with status 0:\n${out}\n${err}")
endif()
if(NOT err MATCHES "detected memory leaks" OR NOT err MATCHES "loseABlock")
    message(FATAL_ERROR "LeakSanitizer's report does not name the lost block (status ${status}):\n${err}")
endif()
