# zanvik-replay with no screen: the desktop's script player and trace over the
# same game, laid out by the window's rules with the baked print face. Built
# by the desktop's test build, for Node by web/, by every native compiler and
# machine in tests/determinism/, and played by the fuzzers in tests/fuzz/.
# Include after ZanvikTrace.cmake, with ZANVIK_FACE naming the baked face.

# The baked face on its own: the page prints in it too.
add_library(zanvik_face STATIC EXCLUDE_FROM_ALL ${ZANVIK_FACE})
target_link_libraries(zanvik_face PUBLIC zanvik_core)
zanvik_warnings(zanvik_face)

add_library(zanvik_headless STATIC EXCLUDE_FROM_ALL
    ${ZANVIK_ROOT}/replay/HeadlessReplay.cpp
    ${ZANVIK_ROOT}/replay/HeadlessWindow.cpp
    ${ZANVIK_ROOT}/replay/ScriptedMessageBox.cpp
)
target_link_libraries(zanvik_headless PUBLIC zanvik_trace zanvik_face)
zanvik_warnings(zanvik_headless)

# The command-line player itself.
function(zanvik_headless_replay target)
    add_executable(${target} ${ARGN} ${ZANVIK_ROOT}/tools/headless_replay_main.cpp)
    target_link_libraries(${target} PRIVATE zanvik_headless)
    zanvik_warnings(${target})
endfunction()
