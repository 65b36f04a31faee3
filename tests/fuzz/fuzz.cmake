# zorvan_fuzz_test(<name> SECONDS <n> SOURCES <file...> [FLAGS <-I, -D and link flags...>]
#                  [SEEDS <folder>] [DICT <file>] [MAX_LEN <bytes>])
# A libFuzzer target, built with clang++ by the test itself (the program builds with g++; the
# fuzzer's runtime comes with clang) through the compiler cache, then run for a fixed time, so
# that a loaded machine finds less but never runs into the test's time-out. The inputs it found
# worth keeping stay in the build folder and are where the next run starts. Without clang++ the
# test is still registered, and fails: a run that could not fuzz has not passed.
include_guard(GLOBAL)

find_program(ZORVAN_FUZZ_CXX NAMES clang++ clang++-14)

function(zorvan_fuzz_test name)
    cmake_parse_arguments(F "" "SECONDS;SEEDS;DICT;MAX_LEN" "SOURCES;FLAGS" ${ARGN})
    if(NOT ZORVAN_FUZZ_CXX)
        add_test(NAME ${name} COMMAND sh -c
            "echo 'clang++ was not found when the build was configured (Debian package clang, which scripts/install-deps installs): the fuzz test ${name} cannot be built' >&2; exit 1")
        set_tests_properties(${name} PROPERTIES LABELS fuzz)
        return()
    endif()
    if(NOT F_MAX_LEN)
        set(F_MAX_LEN 4096)
    endif()
    set(environment "FUZZ_MAX_LEN=${F_MAX_LEN}")
    if(F_SEEDS)
        list(APPEND environment "FUZZ_SEEDS=${F_SEEDS}")
    endif()
    if(F_DICT)
        list(APPEND environment "FUZZ_DICT=${F_DICT}")
    endif()
    if(CMAKE_CXX_COMPILER_LAUNCHER)
        list(APPEND environment "FUZZ_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER}")
    endif()
    add_test(NAME ${name}
        COMMAND bash "${PROJECT_SOURCE_DIR}/tests/fuzz/run-fuzzer.sh" "${ZORVAN_FUZZ_CXX}"
            "${CMAKE_CURRENT_BINARY_DIR}/${name}" ${F_SECONDS} ${F_SOURCES} -- ${F_FLAGS}
        COMMAND_EXPAND_LISTS)
    # The time-out leaves room for a cold compile on a busy machine.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 LABELS fuzz ENVIRONMENT "${environment}")
endfunction()
