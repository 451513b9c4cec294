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

# 32-bit x86 computes doubles in the x87 unit by default, rounding to 80 bits
# and again only when a value leaves a register: a race run there would part
# from the same race run anywhere else. SSE2 rounds every step as written, so
# on 32-bit x86 the game needs a processor with SSE2, a Pentium 4 or later.
# An i386 build on a 64-bit kernel may name its processor x86_64; Emscripten
# names WebAssembly's x86, which has no x87.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^([iI][3-6]86|x86|X86|x86_64|AMD64|amd64)$"
   AND CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT EMSCRIPTEN)
    add_compile_options(-msse2 -mfpmath=sse)
endif()

# The builds with no screen print in the desktop's print face, baked by
# zanvik-bake-face (the desktop build's target zanvik-face).
function(zanvik_require_baked_face)
    set(ZANVIK_FACE "" CACHE FILEPATH "the print face, written by zanvik-bake-face")
    if(NOT EXISTS "${ZANVIK_FACE}")
        message(FATAL_ERROR "ZANVIK_FACE must name zanvik-bake-face's output")
    endif()
endfunction()
