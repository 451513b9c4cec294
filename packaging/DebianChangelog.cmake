# Read by cpack as it makes the package, after the `-D` settings of its
# command line: each entry of the changelog is signed by whoever makes the
# package, whom `make package MAINTAINER="Name <address>"` names only now.
# Debian keeps the file gzipped with no name or time stamp in it (-9n), so
# that the same changelog makes the same file.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(ZANVIK_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
    configure_file("${CPACK_ZANVIK_CHANGELOG}" "${CPACK_ZANVIK_DEB_DIR}/changelog.Debian" @ONLY)
    execute_process(COMMAND gzip -9nf "${CPACK_ZANVIK_DEB_DIR}/changelog.Debian"
                    COMMAND_ERROR_IS_FATAL ANY)
endif()
