# The trace: the replay script read and checked, the game's numbers and
# controls as JSON, and the lines that tell what the game did. zanvik-replay,
# its Node build, the page's developer trace and the tests all share it; no
# Qt and no emscripten in here. Include after ZanvikCore.cmake.

# The trace's numbers go through two header-only libraries: {fmt} writes a
# double's shortest digits, fast_float reads a script's numbers. Debian puts
# them in /usr/include (libfmt-dev, libfast-float-dev), which the browser
# build must not search whole, for it holds the C library of the desktop: a
# folder in the build tree links to the two folders and nothing else.
find_path(ZANVIK_FMT_INCLUDE_DIR fmt/format.h
          PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          DOC "the folder that holds fmt/, from libfmt-dev")
find_path(ZANVIK_FAST_FLOAT_INCLUDE_DIR fast_float/fast_float.h
          PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          DOC "the folder that holds fast_float/, from libfast-float-dev")
if(NOT ZANVIK_FMT_INCLUDE_DIR OR NOT ZANVIK_FAST_FLOAT_INCLUDE_DIR)
    message(FATAL_ERROR "the trace needs {fmt} and fast_float: "
                        "apt-get install libfmt-dev libfast-float-dev")
endif()
set(zanvik_number_headers ${CMAKE_BINARY_DIR}/number-headers)
file(MAKE_DIRECTORY ${zanvik_number_headers})
file(CREATE_LINK ${ZANVIK_FMT_INCLUDE_DIR}/fmt ${zanvik_number_headers}/fmt SYMBOLIC)
file(CREATE_LINK ${ZANVIK_FAST_FLOAT_INCLUDE_DIR}/fast_float ${zanvik_number_headers}/fast_float
     SYMBOLIC)
add_library(zanvik_numbers INTERFACE)
# Their own headers are not held to the game's warnings.
target_include_directories(zanvik_numbers SYSTEM INTERFACE ${zanvik_number_headers})
# {fmt} compiled into the code that uses it: the browser build has no libfmt.
# The trace writes no thousands separators: with a fixed one {fmt} never asks
# the C++ locale, which would bring the whole of it into the page.
target_compile_definitions(zanvik_numbers INTERFACE FMT_HEADER_ONLY
                                                    FMT_STATIC_THOUSANDS_SEPARATOR=',')

add_library(zanvik_trace STATIC
    ${ZANVIK_ROOT}/replay/FormSnapshot.cpp
    ${ZANVIK_ROOT}/replay/JsonObject.cpp
    ${ZANVIK_ROOT}/replay/RaceTrace.cpp
    ${ZANVIK_ROOT}/replay/ReplayMessageBox.cpp
    ${ZANVIK_ROOT}/replay/ReplayScript.cpp
    ${ZANVIK_ROOT}/replay/ScriptParser.cpp
    ${ZANVIK_ROOT}/replay/ScriptPlayer.cpp
    ${ZANVIK_ROOT}/replay/ScriptVerbs.cpp
    ${ZANVIK_ROOT}/replay/ScriptWords.cpp
    ${ZANVIK_ROOT}/replay/TraceWriter.cpp
)
# Its headers are included from the root, as "replay/TraceWriter.h", like the core's.
target_link_libraries(zanvik_trace PUBLIC zanvik_core PRIVATE zanvik_numbers)
zanvik_warnings(zanvik_trace)
