# Runs the folder rules on small trees: each case writes its files, runs the rules and
# compares the broken rules with the ones it expects (none, an include, a cycle).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/FolderRules.cmake)

set(failures 0)
# check(<name> FILES <path> <line>... [LINKS <a>b...] EXPECT <error>...)
function(check name)
    cmake_parse_arguments(C "" "" "FILES;LINKS;EXPECT" ${ARGN})
    set(root "${WORK}/${name}")
    file(REMOVE_RECURSE "${root}")
    # Every subsystem and the shell have a services.h and a core header to include.
    foreach(f a/services.h a/store.h b/services.h b/store.h shell/services.h shell/host/session.h
              shell/main/window.h platform/db.h)
        file(WRITE "${root}/${f}" "#pragma once\n")
    endforeach()
    set(pairs ${C_FILES})
    while(pairs)
        list(POP_FRONT pairs path line)
        file(APPEND "${root}/${path}" "${line}\n")
    endwhile()
    zorvan_folder_violations(found SOURCE_DIR "${root}" SUBSYSTEMS a b SHELL shell
        SHELL_CORE shell/services.h shell/host/session.h BASE platform LINKS ${C_LINKS})
    if(NOT "${found}" STREQUAL "${C_EXPECT}")
        message(SEND_ERROR "${name}:\n  expected: ${C_EXPECT}\n  found:    ${found}")
    endif()
endfunction()

check(allowed_includes
    FILES a/rules.cpp "#include \"store.h\"" a/rules.cpp "#include <b/services.h>"
          a/rules.cpp "#include <platform/db.h>" a/rules.cpp "#include <shell/host/session.h>"
          a/rules.cpp "#include <QString>" a/rules.cpp "#include \"ui_form.h\""
          shell/main/window.cpp "#include \"window.h\"" shell/main/window.cpp "#include <platform/db.h>"
    EXPECT "")
check(another_subsystems_header
    FILES a/rules.cpp "#include <b/store.h>"
    EXPECT "a/rules.cpp includes b/store.h")
check(relative_path_out_of_the_folder
    FILES a/rules.cpp "  #  include \"../b/store.h\""
    EXPECT "a/rules.cpp includes b/store.h")
check(shell_form_header
    FILES b/form.cpp "#include <shell/main/window.h>"
    EXPECT "b/form.cpp includes shell/main/window.h")
check(shell_includes_a_subsystem
    FILES shell/main/window.cpp "#include <a/services.h>"
    EXPECT "shell/main/window.cpp includes a/services.h")
check(cycle_through_services
    FILES a/rules.cpp "#include <b/services.h>" b/rules.cpp "#include <a/services.h>"
    EXPECT "the folders form a cycle: a -> b -> a")
check(cycle_through_a_link
    FILES a/rules.cpp "#include <b/services.h>"
    LINKS "b>a"
    EXPECT "the folders form a cycle: a -> b -> a")
check(one_way_link_is_no_cycle
    FILES a/rules.cpp "#include <b/services.h>"
    LINKS "a>b" "a>platform"
    EXPECT "")
