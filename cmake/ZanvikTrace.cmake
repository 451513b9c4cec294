# zanvik-replay's plain-C++ half: the script, the trace, the snapshot and the
# player that tells what the game did. The desktop's zanvik-replay and the
# replay built for Node both link it; no Qt and no emscripten in here.
# Include after ZanvikCore.cmake.

add_library(zanvik_replay_core STATIC
    ${ZANVIK_ROOT}/tools/FormSnapshot.cpp
    ${ZANVIK_ROOT}/tools/JsonObject.cpp
    ${ZANVIK_ROOT}/tools/KeyNames.cpp
    ${ZANVIK_ROOT}/tools/RaceTrace.cpp
    ${ZANVIK_ROOT}/tools/ReplayMessageBox.cpp
    ${ZANVIK_ROOT}/tools/ReplayScript.cpp
    ${ZANVIK_ROOT}/tools/ScriptParser.cpp
    ${ZANVIK_ROOT}/tools/ScriptPlayer.cpp
    ${ZANVIK_ROOT}/tools/TraceWriter.cpp
    ${ZANVIK_ROOT}/tools/WatchedBox.cpp
)
target_include_directories(zanvik_replay_core PUBLIC ${ZANVIK_ROOT_ABS}/tools)
target_link_libraries(zanvik_replay_core PUBLIC zanvik_core)
zanvik_warnings(zanvik_replay_core)
