# 32-bit x86, Debian's i386 (g++-i686-linux-gnu), run under qemu-i386.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(zanvik_triplet i686-linux-gnu)
set(zanvik_qemu qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
