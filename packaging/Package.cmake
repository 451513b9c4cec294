# The Debian package, built by CPack: `make package`, then
# `apt install ./zanvik_<version>_<arch>.deb`.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanvik)
set(CPACK_PACKAGE_VENDOR "The zanvik developers")
# The project has no mail address of its own: whoever publishes the package
# gives theirs when cpack runs, `make package MAINTAINER="Name <address>"`
# (cpack -D CPACK_PACKAGE_CONTACT=...). Without it the package is fine for
# one's own machine, but Debian's checker wants an address.
set(CPACK_PACKAGE_CONTACT "The zanvik developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade car race on a bending road")
set(CPACK_PACKAGE_DESCRIPTION
    "Zanvik (ザンヴィク) is a small arcade race seen from behind a red racing car.
An enemy car comes down the road out of the distance, and the arrow keys
steer out of its way while the bends of the road push the car towards the
verge. The score grows for as long as the car keeps clear.

A game follows from its seed and its input alone, and plays out the same on
every machine: the race's arithmetic rounds every step as written. On 32-bit
x86 that takes SSE2, so there the game needs a Pentium 4 or a later processor.")
set(CPACK_STRIP_FILES ON)

# The package is the Debian layout: the `deb` component's binary and menu
# entry under /usr, with the shared icons and metainfo, as one .deb.
set(CPACK_PACKAGING_INSTALL_PREFIX ${ZANVIK_DEB_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL deb shared)

set(CPACK_DEBIAN_PACKAGE_NAME zanvik)
# The first packaging of each upstream version: zanvik_0.1.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The changelog is written as cpack runs, once it knows the maintainer.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/DebianChangelog.cmake)
set(CPACK_ZANVIK_CHANGELOG ${CMAKE_CURRENT_SOURCE_DIR}/changelog.in)
set(CPACK_ZANVIK_DEB_DIR ${CMAKE_CURRENT_BINARY_DIR}/deb)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the Qt libraries the binary links; Debian's libqt6gui6
# also carries the xcb platform plugin that opens the window. What it cannot
# see is loaded at run time: the Japanese font the captions and the panel are
# set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")

include(CPack)
