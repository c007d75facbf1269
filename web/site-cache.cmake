# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the service worker of a finished site: its version (a digest of every file) and the
# list of files it keeps, a folder's index.html also by the folder's own address.
#   cmake -DSITE=<site folder> -DTEMPLATE=<sw.js.in> -P site-cache.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(digests "")
set(KAVENTO_DATEIEN "")
foreach(f IN LISTS files)
    file(SHA256 ${SITE}/${f} digest)
    string(APPEND digests "${f} ${digest}\n")
    string(APPEND KAVENTO_DATEIEN "    './${f}',\n")
    if(f STREQUAL "index.html")
        string(APPEND KAVENTO_DATEIEN "    './',\n")
    elseif(f MATCHES "^(.*/)index\\.html$")
        string(APPEND KAVENTO_DATEIEN "    './${CMAKE_MATCH_1}',\n")
    endif()
endforeach()
string(SHA256 KAVENTO_VERSION "${digests}")
string(SUBSTRING ${KAVENTO_VERSION} 0 16 KAVENTO_VERSION)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
