# Helpers shared by the folders: embedded schema files, the layer rules, the precompiled
# headers and the test executables.

# zorvan_embed_sql(<target> <function> <files...>)
# Turns schema files into a generated source that defines
#   QList<platform::SchemaFile> <function>()
# so a subsystem's DDL travels inside its library without resource initialisation.
function(zorvan_embed_sql target function)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${function}_embedded.cpp")
    set(inputs)
    foreach(f IN LISTS ARGN)
        list(APPEND inputs "${CMAKE_CURRENT_SOURCE_DIR}/${f}")
    endforeach()
    add_custom_command(OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFUNCTION=${function} "-DINPUTS=${inputs}"
                -P "${PROJECT_SOURCE_DIR}/cmake/EmbedSql.cmake"
        DEPENDS ${inputs} "${PROJECT_SOURCE_DIR}/cmake/EmbedSql.cmake"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()

# ---- precompiled headers ------------------------------------------------------------------
# One precompiled header per set of compiler flags: the core libraries (no widgets) and the form
# libraries each reuse the header of one donor target, so it is compiled twice per build instead
# of once per target; with unity batches it is loaded once per batch. Measured on a unity batch,
# the core header saves about a seventh of its compile time and the forms header nothing, but form
# files lean on the widget headers it brings, so it stays until they include what they use.
# The tests have none: a test file compiles faster from its own few headers.
set(ZORVAN_PCH_CORE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList>
    <QtCore/QMap> <QtCore/QHash> <QtCore/QObject> <QtSql/QSqlQuery> <QtSql/QSqlDatabase> <QtSql/QSqlError>
    <memory> <optional> <vector> <functional> <algorithm>)
set(ZORVAN_PCH_UI ${ZORVAN_PCH_CORE}
    <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QLineEdit> <QtWidgets/QPushButton>
    <QtWidgets/QComboBox> <QtWidgets/QLayout> <QtWidgets/QTableView>)

function(_zorvan_pch_donor name kind)
    set(src "${CMAKE_BINARY_DIR}/zorvan_pch_${kind}.cpp")
    file(CONFIGURE OUTPUT "${src}" CONTENT "// Donor of the shared precompiled header.\n")
    add_library(${name} STATIC "${src}")
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

_zorvan_pch_donor(zorvan_pch_core core ${ZORVAN_PCH_CORE})
target_link_libraries(zorvan_pch_core PRIVATE Qt6::Core Qt6::Sql)
_zorvan_pch_donor(zorvan_pch_ui ui ${ZORVAN_PCH_UI})
target_link_libraries(zorvan_pch_ui PRIVATE Qt6::Widgets Qt6::Sql)

# ---- unity builds ----------------------------------------------------------------------------
# A library compiles its sources in batches, one translation unit per batch, so the headers
# and the precompiled header are read once per batch instead of once per file. A file that
# cannot share a translation unit (it defines a file-local name another file of the batch
# defines too, or depends on a macro or `using` of its own) is named in UNITY_EXCLUDE of
# zorvan_core/zorvan_forms and compiles alone.
option(ZORVAN_UNITY "Compile the libraries in batches (unity build)" ON)
set(ZORVAN_UNITY_BATCH 8 CACHE STRING "Source files per batch of a unity build")

function(_zorvan_unity target)
    if(NOT ZORVAN_UNITY)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ZORVAN_UNITY_BATCH})
    # A batch includes its files, so a file-local type in a member of a file-local class would
    # be reported as if it crossed files.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    if(ARGN)
        set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endfunction()

# ---- layers ---------------------------------------------------------------------------------
# zorvan_core(<target> [MOC] [UNITY_EXCLUDE files...]): a library without widgets (platform,
# shell_core, <sub>_core).
# zorvan_forms(<target> [MOC] [UIC] [RCC] [UNITY_EXCLUDE files...]): a library of forms. `MOC`
# runs moc for the target's Q_OBJECT classes.
function(zorvan_core target)
    cmake_parse_arguments(Z "MOC" "" "UNITY_EXCLUDE" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY ZORVAN_CORE_TARGETS ${target})
    target_precompile_headers(${target} REUSE_FROM zorvan_pch_core)
    _zorvan_unity(${target} ${Z_UNITY_EXCLUDE})
    if(Z_MOC)
        set_target_properties(${target} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

function(zorvan_forms target)
    cmake_parse_arguments(Z "MOC;UIC;RCC" "" "UNITY_EXCLUDE" ${ARGN})
    target_precompile_headers(${target} REUSE_FROM zorvan_pch_ui)
    _zorvan_unity(${target} ${Z_UNITY_EXCLUDE})
    foreach(tool MOC UIC RCC)
        if(Z_${tool})
            set_target_properties(${target} PROPERTIES AUTO${tool} ON)
        endif()
    endforeach()
endfunction()

# zorvan_subsystem(<name>): the targets <name>_core and <name> belong to a subsystem, which
# the shell may not link.
function(zorvan_subsystem name)
    set_property(GLOBAL APPEND PROPERTY ZORVAN_SUBSYSTEM_TARGETS ${name}_core ${name})
endfunction()

# Every target a target links, directly or through others.
function(_zorvan_link_closure target out)
    set(seen)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen OR NOT TARGET ${t})
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(aliased ${t} ALIASED_TARGET)
        if(aliased)
            list(APPEND todo ${aliased})
        endif()
        foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(type ${t} TYPE)
            if(prop STREQUAL "LINK_LIBRARIES" AND type STREQUAL "INTERFACE_LIBRARY")
                continue()
            endif()
            get_target_property(libs ${t} ${prop})
            if(NOT libs)
                continue()
            endif()
            foreach(lib IN LISTS libs)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                if(lib MATCHES "^\\$<" OR lib MATCHES "^-")
                    continue()
                endif()
                list(APPEND todo ${lib})
            endforeach()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The layer rules, checked when the build is configured: a core library links no widgets,
# and the shell links no subsystem.
function(zorvan_check_layers)
    get_property(cores GLOBAL PROPERTY ZORVAN_CORE_TARGETS)
    get_property(subsystems GLOBAL PROPERTY ZORVAN_SUBSYSTEM_TARGETS)
    set(errors)
    foreach(t IN LISTS cores)
        _zorvan_link_closure(${t} closure)
        foreach(widgets Qt6::Widgets Qt::Widgets)
            if(widgets IN_LIST closure)
                list(APPEND errors "${t} is a core library but links Qt Widgets")
                break()
            endif()
        endforeach()
    endforeach()
    foreach(t shell_core shell)
        if(TARGET ${t})
            _zorvan_link_closure(${t} closure)
            foreach(s IN LISTS subsystems)
                if(s IN_LIST closure)
                    list(APPEND errors "${t} links the subsystem ${s}")
                endif()
            endforeach()
        endif()
    endforeach()
    if(errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "Layer rules broken:\n  ${text}")
    endif()
endfunction()

# The folder rules between the subsystems, checked when the build is configured: a subsystem's
# files include only its own, other subsystems' services.h, the platform and the shell core; a
# subsystem's forms link no other subsystem's forms nor the shell's; the folders form no cycle.
include(${CMAKE_CURRENT_LIST_DIR}/FolderRules.cmake)
function(zorvan_check_folders)
    set(src "${PROJECT_SOURCE_DIR}/src")
    get_property(cores GLOBAL PROPERTY ZORVAN_CORE_TARGETS)
    get_property(subsystemTargets GLOBAL PROPERTY ZORVAN_SUBSYSTEM_TARGETS)
    set(targets ${subsystemTargets} shell_core shell)
    set(folders)
    set(errors)
    foreach(t IN LISTS targets)
        get_target_property(dir ${t} SOURCE_DIR)
        file(RELATIVE_PATH rel "${src}" "${dir}")
        string(REGEX REPLACE "/.*$" "" folder_${t} "${rel}")
        if(t IN_LIST subsystemTargets AND NOT folder_${t} IN_LIST folders)
            list(APPEND folders ${folder_${t}})
        endif()
    endforeach()
    set(links)
    foreach(t IN LISTS targets)
        foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(libs ${t} ${prop})
            foreach(lib IN LISTS libs)
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
                if(NOT lib IN_LIST targets)
                    continue()
                endif()
                list(APPEND links "${folder_${t}}>${folder_${lib}}")
                # The database side sits above the subsystems, as the program does: it may
                # link their libraries of forms and reports (the documents its jobs write).
                if(NOT folder_${t} STREQUAL folder_${lib} AND NOT lib IN_LIST cores
                   AND NOT t IN_LIST cores AND NOT lib STREQUAL "shell_core"
                   AND NOT folder_${t} STREQUAL "databaseside")
                    list(APPEND errors "${t} links the forms ${lib}")
                endif()
            endforeach()
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES links)
    list(REMOVE_DUPLICATES errors)
    get_target_property(shellSources shell_core SOURCES)
    set(shellCore)
    foreach(f IN LISTS shellSources)
        if(f MATCHES "\\.h$")
            list(APPEND shellCore "shell/${f}")
        endif()
    endforeach()
    zorvan_folder_violations(found SOURCE_DIR "${src}" SUBSYSTEMS ${folders} SHELL shell
        SHELL_CORE ${shellCore} BASE platform login TOP databaseside LINKS ${links})
    list(APPEND errors ${found})
    if(errors)
        list(JOIN errors "\n  " text)
        message(FATAL_ERROR "Folder rules broken:\n  ${text}")
    endif()
endfunction()

# ---- tests ----------------------------------------------------------------------------------
# AddressSanitizer's settings for a test process (and a benchmark's tiny run). Freed blocks wait
# in a quarantine of 64 MB before they are reused, not the default 256 MB: a read through a
# stale pointer is still caught while the block waits, and a test process no longer touches a
# quarter of a gigabyte of fresh pages (a tenth of a test's CPU, the kernel's paging most of it).
# Memory a test process lost fails it. The process checks for it itself once its tests (or
# benchmarks) are done, while the application and the web engine's threads still run
# (tests/support/leakcheck.h); the check at the end of the process is off (leak_check_at_exit=0):
# LeakSanitizer stops every thread of the process to read its memory, and as the process ends,
# with the web engine's threads going down, its tracer now and then died of a segmentation fault
# ("Tracer caught signal 11"), failing a process whose tests had all passed. Should the tracer
# die in the earlier check (seldom), a process whose work passed starts once more to make it.
# The leak_check tests run a process that loses a block and demand that it fails. The system
# libraries' own losses are named, each with its reason, in tests/support/lsan.supp; a loss whose
# owner is ours is mended, never listed there.
set(ZORVAN_TEST_ASAN_OPTIONS "detect_leaks=1:leak_check_at_exit=0:abort_on_error=0:quarantine_size_mb=64")
set(ZORVAN_TEST_LSAN_OPTIONS "suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0")

# The tests' own code is mostly test framework templates: unoptimised and with line tables only
# it compiles in less than half the time, whatever flags the program code under test has.
set(ZORVAN_TEST_COMPILE_OPTIONS $<$<CONFIG:Debug>:-O0> $<$<CONFIG:Debug>:-g1>)

# What a library adds to the command registry and the owner services, in the order the program
# registers them: "<target>|<header>|<call>". A new registration function goes here as well as
# into app::registerProgram().
set(ZORVAN_TEST_PARTS
    "shell|shell/services.h|shell::registerCommands(registry)"
    "shell|shell/admin/admincommands.h|shell::admin::registerCommands(registry)"
    "intake|intake/services.h|intake::registerCommands(registry)"
    "tripsheets|tripsheets/services.h|tripsheets::registerCommands(registry)"
    "timeregistration|timeregistration/services.h|timeregistration::registerCommands(registry)"
    "messaging|messaging/services.h|messaging::registerCommands(registry)"
    "personnel|personnel/services.h|personnel::registerCommands(registry)"
    "fleet|fleet/services.h|fleet::registerCommands(registry)"
    "softphone|softphone/services.h|softphone::registerCommands(registry)"
    "invoicing|invoicing/services.h|invoicing::registerCommands(registry)"
    "orders|orders/services.h|orders::registerCommands(registry)"
    "webservices|webservices/services.h|webservices::registerCommands(registry)"
    "dispatch|dispatch/services.h|dispatch::registerCommands(registry)"
    "dispatch_assign|dispatch/assign/services.h|dispatch::registerAssignCommands(registry)"
    "dispatch_periphery|dispatch/periphery/services.h|dispatch::registerPeripheryCommands(registry)"
    "vehiclecomm|vehiclecomm/services.h|vehiclecomm::registerCommands(registry)"
    "vehiclecomm|vehiclecomm/services.h|vehiclecomm::registerPositionCommands(registry)"
    "planningviews|planningviews/services.h|planningviews::registerCommands(registry)"
    "rideadmin|rideadmin/services.h|rideadmin::registerCommands(registry)"
    "baseroutes|baseroutes/services.h|baseroutes::registerCommands(registry)"
    "routegenerator|routegenerator/services.h|routegenerator::registerCommands(registry)"
    "databaseside|databaseside/services.h|databaseside::registerCommands(registry)"
    "intake|intake/services.h|intake::registerServices(owners)"
    "invoicing_core|invoicing/services.h|invoicing::registerServices(owners)"
    "messaging_core|messaging/services.h|messaging::registerServices(owners)"
    "webservices_core|webservices/services.h|webservices::registerServices(owners)"
    "fleet|fleet/services.h|fleet::registerServices(owners)"
    "personnel|personnel/services.h|personnel::registerServices(owners)"
    "orders_core|orders/services.h|orders::registerServices(owners)"
    "vehiclecomm_core|vehiclecomm/services.h|vehiclecomm::registerServices(owners)"
    "softphone|softphone/services.h|softphone::registerServices(owners)"
    "tripsheets_core|tripsheets/services.h|tripsheets::registerServices(owners)"
    "dispatch|dispatch/services.h|dispatch::registerServices(owners)"
    "dispatch_assign_core|dispatch/assign/rideops.h|dispatch::registerProcedures()"
    "baseroutes_core|baseroutes/services.h|baseroutes::registerProcedures()")

# Writes testsupport::registerTestedParts() for a test executable: the whole program's
# registration when it links `program`, otherwise that of the parts it links.
function(_zorvan_test_parts name out)
    _zorvan_link_closure(${name} closure)
    set(includes "#include <programfixture.h>\n#include <shell/services.h>\n")
    if(program IN_LIST closure)
        string(APPEND includes "#include <app/registration.h>\n")
        set(body "    app::registerProgram();\n")
    else()
        set(body "    shell::CommandRegistry &registry = shell::commandRegistry();\n    registry.clear();\n    shell::owners() = {};\n    shell::OwnerServices &owners = shell::owners();\n    (void)owners;\n")
        set(seen)
        foreach(part IN LISTS ZORVAN_TEST_PARTS)
            string(REPLACE "|" ";" part "${part}")
            list(GET part 0 target)
            list(GET part 1 header)
            list(GET part 2 call)
            if(target IN_LIST closure)
                if(NOT header IN_LIST seen)
                    list(APPEND seen ${header})
                    string(APPEND includes "#include <${header}>\n")
                endif()
                string(APPEND body "    ${call};\n")
            endif()
        endforeach()
    endif()
    file(CONFIGURE OUTPUT "${out}" CONTENT "// Generated by zorvan_test: what ${name} registers.\n${includes}\nnamespace testsupport {\n\nvoid registerTestedParts()\n{\n${body}}\n\n} // namespace testsupport\n")
endfunction()

# zorvan_test(<name> SOURCES ... LIBS ... [PROGRAM] [MOC] [SHARDS n] [UNITY_EXCLUDE files...])
# PROGRAM: the test uses the program fixture: the whole program's schema, and the registration
# of the parts the test links (the whole program's when LIBS has `program`).
# The executable runs as `n` shards (default 4), each one process over its part of the tests,
# so the start of a process and the program's template database are paid once per shard.
function(zorvan_test name)
    cmake_parse_arguments(ZT "MOC;PROGRAM" "SHARDS" "SOURCES;LIBS;UNITY_EXCLUDE" ${ARGN})
    add_executable(${name} ${ZT_SOURCES})
    _zorvan_unity(${name} ${ZT_UNITY_EXCLUDE})
    target_link_libraries(${name} PRIVATE ${ZT_LIBS} zorvan_testsupport GTest::gtest GTest::gmock)
    if(ZT_PROGRAM)
        target_link_libraries(${name} PRIVATE zorvan_programfixture)
        # What to register is known once every folder has added its libraries to the test.
        set(parts "${CMAKE_CURRENT_BINARY_DIR}/${name}_parts.cpp")
        target_sources(${name} PRIVATE "${parts}")
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _zorvan_test_parts [[${name}]] [[${parts}]])")
    endif()
    target_compile_options(${name} PRIVATE ${ZORVAN_TEST_COMPILE_OPTIONS})
    if(ZT_MOC)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
    if(NOT ZT_SHARDS)
        set(ZT_SHARDS 4)
    endif()
    math(EXPR last "${ZT_SHARDS} - 1")
    # new_delete_type_mismatch: the system's Qt WebEngine frees some of its own objects with a
    # size other than the one it allocated them with (seen once in a page's teardown, entirely
    # inside libQt6WebEngineCore); the check would fail a test for the library's fault.
    foreach(shard RANGE ${last})
        add_test(NAME ${name}/${shard} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name}/${shard} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${ZT_SHARDS};GTEST_SHARD_INDEX=${shard};QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=${ZORVAN_TEST_ASAN_OPTIONS}:new_delete_type_mismatch=0;LSAN_OPTIONS=${ZORVAN_TEST_LSAN_OPTIONS};UBSAN_OPTIONS=print_stacktrace=1"
            TIMEOUT 900)
        # A run through ctest is the whole suite's: PostgreSQL must be there (tests/support/testsupport.h).
        set_property(TEST ${name}/${shard} APPEND PROPERTY ENVIRONMENT ZORVAN_TEST_COMPLETE=1)
    endforeach()
endfunction()

# zorvan_lazy_library(<name> <library file...> [INCLUDE_DIRS <dir>...]): the target lazy_<name>
# stands for a library that only some commands need. Its functions (src/platform/lazy/<name>.cpp)
# load the library by its soname on their first call, so the program starts without it. The
# first file given is the library; its companions (libz, libm) are loaded anyway. Where the entries
# cannot be built (not x86-64) the target links the library as usual.
function(zorvan_lazy_library name)
    cmake_parse_arguments(Z "" "" "INCLUDE_DIRS" ${ARGN})
    list(GET Z_UNPARSED_ARGUMENTS 0 library)
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
        execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed ERROR_QUIET)
        string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
        if(failed OR NOT found)
            message(FATAL_ERROR "The soname of ${library} could not be read")
        endif()
        add_library(lazy_${name} STATIC ${PROJECT_SOURCE_DIR}/src/platform/lazy/${name}.cpp)
        target_compile_definitions(lazy_${name} PRIVATE ZORVAN_LAZY_SONAME="${CMAKE_MATCH_1}")
        target_link_libraries(lazy_${name} PUBLIC platform_lazy)
    else()
        add_library(lazy_${name} INTERFACE)
        target_link_libraries(lazy_${name} INTERFACE ${library})
    endif()
    target_include_directories(lazy_${name} INTERFACE ${Z_INCLUDE_DIRS})
endfunction()
