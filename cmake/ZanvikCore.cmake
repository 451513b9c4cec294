# The game and its forms runtime in plain C++, shared by the desktop build and
# the browser build: no Qt and no emscripten in here.

function(zanvik_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                             -Wno-sign-conversion)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Qt Test's main macros leave a variadic argument empty, which Clang
        # calls an extension.
        target_compile_options(${target} PRIVATE -Wno-gnu-zero-variadic-macro-arguments)
    endif()
    if(ZANVIK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

set(ZANVIK_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

add_library(zanvik_core STATIC
    ${ZANVIK_ROOT}/platform/runs/BitStream.cpp
    ${ZANVIK_ROOT}/platform/forms/CalendarDay.cpp
    ${ZANVIK_ROOT}/platform/painter/Compositor.cpp
    ${ZANVIK_ROOT}/platform/forms/Control.cpp
    ${ZANVIK_ROOT}/platform/painter/Damage.cpp
    ${ZANVIK_ROOT}/platform/forms/Form.cpp
    ${ZANVIK_ROOT}/platform/forms/Image.cpp
    ${ZANVIK_ROOT}/platform/input/KeyboardFocus.cpp
    ${ZANVIK_ROOT}/platform/input/KeyTable.cpp
    ${ZANVIK_ROOT}/platform/forms/Numeric.cpp
    ${ZANVIK_ROOT}/platform/input/PadInput.cpp
    ${ZANVIK_ROOT}/platform/forms/Picture.cpp
    ${ZANVIK_ROOT}/platform/forms/PictureBox.cpp
    ${ZANVIK_ROOT}/platform/forms/RandomSource.cpp
    ${ZANVIK_ROOT}/platform/runs/RunCode.cpp
    ${ZANVIK_ROOT}/platform/runs/RunCodeText.cpp
    ${ZANVIK_ROOT}/platform/runs/InputContext.cpp
    ${ZANVIK_ROOT}/platform/runs/RunGhost.cpp
    ${ZANVIK_ROOT}/platform/runs/RunPlayback.cpp
    ${ZANVIK_ROOT}/platform/runs/RunRace.cpp
    ${ZANVIK_ROOT}/platform/runs/RunReason.cpp
    ${ZANVIK_ROOT}/platform/runs/RunRecorder.cpp
    ${ZANVIK_ROOT}/platform/runs/RunSession.cpp
    ${ZANVIK_ROOT}/platform/painter/GlyphTable.cpp
    ${ZANVIK_ROOT}/platform/forms/Timer.cpp
    ${ZANVIK_ROOT}/platform/input/WindowInput.cpp
    ${ZANVIK_ROOT}/platform/forms/WindowRules.cpp
    ${ZANVIK_ROOT}/game/Form1.cpp
    ${ZANVIK_ROOT}/game/Form1Race.cpp
    ${ZANVIK_ROOT}/game/HowToPlay.cpp
    ${ZANVIK_ROOT}/game/RaceRun.cpp
    ${ZANVIK_ROOT}/game/pictures/Pictures.cpp
    # picture drawings
    ${ZANVIK_ROOT}/game/pictures/BoardPicture.cpp
    ${ZANVIK_ROOT}/game/pictures/CarPictures.cpp
    ${ZANVIK_ROOT}/game/pictures/CrashPicture.cpp
    ${ZANVIK_ROOT}/game/pictures/IconPicture.cpp
    ${ZANVIK_ROOT}/game/pictures/PixelArt.cpp
    ${ZANVIK_ROOT}/game/pictures/RoadPictures.cpp
)
get_filename_component(ZANVIK_ROOT_ABS ${ZANVIK_ROOT} ABSOLUTE)
target_include_directories(zanvik_core PUBLIC ${ZANVIK_ROOT_ABS})
# The race is float arithmetic whose rounding is part of the game: every
# step must round as written, on every compiler and machine, or one game
# plays out differently on arm64 or in the browser. GCC and Clang would
# otherwise fuse a * b + c into one multiply-add wherever the machine has
# one. Public, for the game's headers are compiled into whatever includes them.
target_compile_options(zanvik_core PUBLIC -ffp-contract=off)
zanvik_warnings(zanvik_core)
