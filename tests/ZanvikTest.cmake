# How a test of the suite is made and run: the programs and folders it
# reaches, its environment, and the three kinds of test.

# Each test is one file, compiled on its own even where the game's sources
# are compiled sixteen to a unit.
set(CMAKE_UNITY_BUILD OFF)
# The linker of the test programs, as -fuse-ld= names it: `make test` has
# lld link them, much faster than the default (docs/performance.md has the
# figure). The game and its tools, which the package holds, keep the default
# linker.
set(ZANVIK_TEST_LINKER "" CACHE STRING "the linker of the test programs (lld, gold), or the default")
# The programs and folders that the tests reach, named to every test.
set(zanvik_test_paths
    ZANVIK_BINARY="$<TARGET_FILE:zanvik>"
    ZANVIK_REPLAY="$<TARGET_FILE:zanvik-replay>"
    ZANVIK_BAKE_FACE="$<TARGET_FILE:zanvik-bake-face>"
    REPLAY_DIR="${CMAKE_CURRENT_SOURCE_DIR}/replays"
    SOURCE_DIR="${PROJECT_SOURCE_DIR}")
set(offscreen QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR_ROUNDING_POLICY=Round)
# Debian's own Python runs the scripts: it has python3-xlib, whatever python3
# comes first on PATH.
set(python /usr/bin/python3)
set(python_env PYTHONDONTWRITEBYTECODE=1)
set(on_x ${CMAKE_CURRENT_SOURCE_DIR}/x)

# zanvik_test(NAME [SOURCES file...] [LIBS library...] [NEEDS target...] [LABELS label...])
# The test program NAME.cpp, run offscreen; NEEDS: the programs it runs.
function(zanvik_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBS;NEEDS;LABELS")
    add_executable(${name} ${name}.cpp ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE zanvik_qt zanvik_test_support Qt6::Test ${arg_LIBS})
    target_compile_definitions(${name} PRIVATE ${zanvik_test_paths})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    # A test's own code is checks and set-up, not the game: unoptimised it
    # compiles much faster (docs/performance.md). The game it links stays as
    # built.
    target_compile_options(${name} PRIVATE -O0)
    if(ZANVIK_TEST_LINKER)
        target_link_options(${name} PRIVATE -fuse-ld=${ZANVIK_TEST_LINKER})
    endif()
    zanvik_warnings(${name})
    # Every test parses Qt Test and Qt Widgets first, most of what its
    # compile costs: they are parsed once, for the first test, and the
    # others take that.
    if(NOT zanvik_test_headers_of)
        target_precompile_headers(${name} PRIVATE <QTest> <QApplication> <QMessageBox>
                                  <QAbstractButton> <string> <vector> <algorithm>
                                  <functional> <memory>)
        set(zanvik_test_headers_of ${name} PARENT_SCOPE)
    else()
        target_precompile_headers(${name} REUSE_FROM ${zanvik_test_headers_of})
    endif()
    # Each test includes its own moc output, which leaves AUTOMOC's file empty.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    if(arg_NEEDS)
        add_dependencies(${name} ${arg_NEEDS})
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${offscreen}" TIMEOUT 300)
    if(arg_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}")
    endif()
endfunction()

# zanvik_test_again(NAME PROGRAM [ARGUMENT...] ENV variable...)
# A test program run again offscreen, with more of the environment.
function(zanvik_test_again name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ENV")
    add_test(NAME ${name} COMMAND ${arg_UNPARSED_ARGUMENTS})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${offscreen};${arg_ENV}" TIMEOUT 300)
endfunction()

# zanvik_test_on_x(NAME SCRIPT [ARGUMENT...]): a program of x/ on an X server
# of its own. Every such test is `full`.
function(zanvik_test_on_x name script)
    add_test(NAME ${name} COMMAND ${python} ${on_x}/${script} ${ARGN})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${python_env};QT_SCALE_FACTOR_ROUNDING_POLICY=Round" TIMEOUT 300 LABELS full)
endfunction()
