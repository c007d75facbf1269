# SPDX-License-Identifier: GPL-3.0-or-later
# The witnesses of "Warum falsch?" for the site: FROM/KaventoN.warum as TO/KaventoN.warum.gz,
# gzip without a name or time in its header (the page unpacks them with DecompressionStream).
file(GLOB files ${FROM}/*.warum)
foreach(file ${files})
    get_filename_component(name ${file} NAME)
    execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${TO}/${name}.gz RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${file}: ${failed}")
    endif()
endforeach()
