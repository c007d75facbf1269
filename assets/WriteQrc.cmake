# SPDX-License-Identifier: GPL-3.0-or-later
# Writes KaventoN.qrc listing every file the generator wrote for program N,
# under the resource prefix /kavento/KaventoN.
foreach(n 1 2 3 4)
    set(program_dir ${PICTURE_DIR}/Kavento${n})
    file(GLOB_RECURSE files RELATIVE ${program_dir} ${program_dir}/*)
    list(SORT files)
    set(content "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/kavento/Kavento${n}\">\n")
    foreach(f IN LISTS files)
        string(APPEND content "  <file alias=\"${f}\">${program_dir}/${f}</file>\n")
    endforeach()
    string(APPEND content "</qresource>\n</RCC>\n")
    file(WRITE ${QRC_DIR}/Kavento${n}.qrc "${content}")
endforeach()
