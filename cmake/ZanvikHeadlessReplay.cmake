# zanvik-replay with no screen: the desktop's script player and trace over the
# same game, laid out by the window's rules with the baked print font. Built
# for Node by web/CMakeLists.txt and by every native compiler and machine in
# tests/determinism/. Include after ZanvikTrace.cmake; the caller adds the
# baked face (ZANVIK_FACE) and links zanvik_trace.
set(ZANVIK_HEADLESS_REPLAY_SOURCES
    ${ZANVIK_ROOT}/tools/headless_replay_main.cpp
    ${ZANVIK_ROOT}/tools/HeadlessReplay.cpp
    ${ZANVIK_ROOT}/tools/HeadlessWindow.cpp
    ${ZANVIK_ROOT}/tools/ScriptedMessageBox.cpp
)
