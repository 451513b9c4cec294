# zanvik-replay with no screen: the desktop's script player and trace over the
# same game, laid out by the window's rules with the baked print face. Built
# by the desktop's test build (tools/), for Node by the page's build, by every
# compiler and machine of the determinism matrix, and played by the fuzzers.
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

# The command-line player itself; and beside it, in the build's folder,
# play-headless, which runs it as the build's own machine does: under the
# emulator that the toolchain file names (qemu-user, Node), if it names one.
# The determinism matrix plays every machine's game through it.
function(zanvik_headless_replay target)
    add_executable(${target} ${ARGN} ${ZANVIK_ROOT}/tools/headless_replay_main.cpp)
    target_link_libraries(${target} PRIVATE zanvik_headless)
    zanvik_warnings(${target})
    set(emulator "$<TARGET_PROPERTY:${target},CROSSCOMPILING_EMULATOR>")
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/play-headless
         CONTENT "#!/bin/sh\nexec $<JOIN:${emulator}, > \"$<TARGET_FILE:${target}>\" \"$@\"\n"
         FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                          WORLD_READ WORLD_EXECUTE)
endfunction()
