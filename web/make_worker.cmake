# Writes the page's worker, SITE/worker.js from TEMPLATE, with the list of the
# page's FILES (comma-separated, relative to SITE) it keeps and the build
# they make: a hash of their names and content, so that the worker changes
# exactly when one of them does.
#
#   cmake -DSITE=dir -DFILES=index.html,page.js -DTEMPLATE=worker.js.in -P make_worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(listing "")
set(quoted "")
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND listing "${file} ${hash}\n")
    list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 build "${listing}")
string(SUBSTRING "${build}" 0 16 ZANVIK_BUILD_ID)
list(JOIN quoted ", " ZANVIK_KEPT_FILES)
configure_file("${TEMPLATE}" "${SITE}/worker.js" @ONLY)
