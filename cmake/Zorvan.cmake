# Helpers shared by the folders.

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

# zorvan_test(<name> SOURCES ... LIBS ...)
function(zorvan_test name)
    cmake_parse_arguments(ZT "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ZT_SOURCES})
    target_link_libraries(${name} PRIVATE ${ZT_LIBS} zorvan_testsupport GTest::gtest GTest::gmock)
    # Each test target has its own: Qt Test defines a different build folder per target.
    target_precompile_headers(${name} PRIVATE ${ZORVAN_TEST_PCH})
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1"
                   TIMEOUT 300)
endfunction()

set(ZORVAN_TEST_PCH
    <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QTemporaryDir>
    <QtSql/QSqlQuery> <QtSql/QSqlError> <QtWidgets/QWidget> <QtTest/QSignalSpy>
    <gtest/gtest.h> <gmock/gmock.h>)

# Precompiled Qt headers for a library target.
function(zorvan_pch target)
    target_precompile_headers(${target} PRIVATE
        <QtCore/QString> <QtCore/QVariant> <QtCore/QDateTime> <QtCore/QList> <QtCore/QMap>
        <QtSql/QSqlQuery> <QtSql/QSqlDatabase> <QtSql/QSqlError>
        <memory> <optional> <vector> <functional>)
endfunction()
