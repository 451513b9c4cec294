# What every one of zanvik's CMake projects shares, whatever its toolchain:
# the desktop's (the top folder) and the three that build the game with no
# screen (web/ for the page and Node, tests/determinism/ for every compiler
# and machine, tests/fuzz/ for libFuzzer). Include it first, right after
# project(); a project that wants another default build type sets
# CMAKE_BUILD_TYPE before it.

set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    # As Debian builds its packages: -O2, with debugging information.
    set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
option(ZANVIK_WERROR "Treat compiler warnings as errors" OFF)

# The builds with no screen print in the desktop's print face, baked by
# zanvik-bake-face (the desktop build's target zanvik-face).
function(zanvik_require_baked_face)
    set(ZANVIK_FACE "" CACHE FILEPATH "the print face, written by zanvik-bake-face")
    if(NOT EXISTS "${ZANVIK_FACE}")
        message(FATAL_ERROR "ZANVIK_FACE must name zanvik-bake-face's output")
    endif()
endfunction()
