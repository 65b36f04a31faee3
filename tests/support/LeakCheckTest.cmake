# Runs a test process whose test passes but loses a block (lostblock.cpp), with the settings of
# the suite's runs, and demands that the leak check fails it with LeakSanitizer's report naming
# the function that took the block: a check that was switched off or no longer runs cannot pass
# unseen. With -DTRACER_DIES=1 LeakSanitizer's tracer dies in the first check; the process must
# start once more and find the block then.
if(TRACER_DIES)
    set(ENV{ZORVAN_PROBE_TRACER_DIES} 1)
    set(runs 2)
else()
    set(runs 1)
endif()
execute_process(COMMAND "${PROBE}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "\\[  PASSED  \\] 1 test" passed "${out}")
list(LENGTH passed passedRuns)
if(NOT passedRuns EQUAL runs)
    message(FATAL_ERROR "The lost block's test passed ${passedRuns} times, not ${runs}:\n${out}\n${err}")
endif()
if(status EQUAL 0)
    message(FATAL_ERROR "A test process that lost a block ended with status 0:\n${out}\n${err}")
endif()
if(NOT err MATCHES "detected memory leaks" OR NOT err MATCHES "loseABlock")
    message(FATAL_ERROR "LeakSanitizer's report does not name the lost block (status ${status}):\n${err}")
endif()
if(TRACER_DIES AND NOT err MATCHES "Tracer caught signal 11.*the process starts once more")
    message(FATAL_ERROR "The tracer's death did not start the process again:\n${err}")
endif()
