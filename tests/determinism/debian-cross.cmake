# Debian's cross compilers (g++-<triplet>): the toolchain file of each machine
# sets CMAKE_SYSTEM_PROCESSOR, zanvik_triplet and zanvik_qemu, then includes
# this. Its programs run here under qemu-user with the C and C++ libraries of
# the same packages.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_CXX_COMPILER ${zanvik_triplet}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${zanvik_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${zanvik_qemu} -L /usr/${zanvik_triplet})
