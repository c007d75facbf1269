# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one program's SCORM 1.2 package from the finished site: that program's page, its
# modules, cores, data, pictures, icons and "Warum falsch?" witnesses, no service worker (the
# package runs from the learning platform's server), and imsmanifest.xml listing every file.
#   cmake -DSITE=<site folder> -DPROGRAMM=<1..4> -DZIEL=<KaventoN.zip> -DZIP=<zip program>
#         [-DSEED=<n>] [-DMASTERY=<0..100>] [-DEPOCH=<seconds>] -P scorm-paket.cmake
# With EPOCH every file carries that time, so the same site gives the same package byte for byte.
foreach(pflicht SITE PROGRAMM ZIEL ZIP)
    if(NOT DEFINED ${pflicht})
        message(FATAL_ERROR "scorm-paket.cmake: ${pflicht} fehlt")
    endif()
endforeach()
if(DEFINED SEED AND NOT SEED MATCHES "^[0-9]+$")
    message(FATAL_ERROR "scorm-paket.cmake: SEED muss eine Zahl sein: ${SEED}")
endif()
if(DEFINED MASTERY AND NOT MASTERY MATCHES "^(100|[1-9]?[0-9])$")
    message(FATAL_ERROR "scorm-paket.cmake: MASTERY muss eine Zahl von 0 bis 100 sein: ${MASTERY}")
endif()

set(n ${PROGRAMM})
get_filename_component(ziel_ordner ${ZIEL} DIRECTORY)
set(paket ${ziel_ordner}/Kavento${n}-paket)
file(REMOVE_RECURSE ${paket})
file(MAKE_DIRECTORY ${paket}/daten ${paket}/bilder ${paket}/icons ${paket}/warum)
foreach(ordner kavento${n} css js kern)
    file(COPY ${SITE}/${ordner} DESTINATION ${paket})
endforeach()
file(COPY ${SITE}/bilder/Kavento${n} DESTINATION ${paket}/bilder)
file(COPY ${SITE}/daten/kavento${n}.json ${SITE}/daten/kavento${n}-launcher.json DESTINATION ${paket}/daten)
file(COPY ${SITE}/warum/Kavento${n}.warum.gz DESTINATION ${paket}/warum)
file(GLOB icons ${SITE}/icons/Kavento${n}-*.png)
file(COPY ${icons} DESTINATION ${paket}/icons)

# The page knows it is a package: no copy for use without a network, "Beenden" ends the session.
file(READ ${paket}/kavento${n}/index.html seite)
string(REPLACE "<html lang=\"de\" data-programm=\"${n}\">" "<html lang=\"de\" data-programm=\"${n}\" data-paket=\"scorm\">"
       markiert "${seite}")
if(markiert STREQUAL seite)
    message(FATAL_ERROR "scorm-paket.cmake: kavento${n}/index.html hat nicht die erwartete Wurzel")
endif()
file(WRITE ${paket}/kavento${n}/index.html "${markiert}")

file(READ ${SITE}/daten/kavento${n}-launcher.json launcher)
string(JSON titel GET "${launcher}" launcher titel)
string(REPLACE "&" "&amp;" titel "${titel}")
string(REPLACE "<" "&lt;" titel "${titel}")

file(GLOB_RECURSE dateien LIST_DIRECTORIES false RELATIVE ${paket} ${paket}/*)
list(SORT dateien)
set(start "kavento${n}/index.html")
if(DEFINED SEED)
    string(APPEND start "?seed=${SEED}")
endif()
set(liste "")
foreach(f IN LISTS dateien)
    string(APPEND liste "      <file href=\"${f}\"/>\n")
endforeach()
set(mastery "")
if(DEFINED MASTERY)
    set(mastery "\n        <adlcp:masteryscore>${MASTERY}</adlcp:masteryscore>")
endif()
file(WRITE ${paket}/imsmanifest.xml "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<manifest identifier=\"at.kavento.Kavento${n}\" version=\"1\"
    xmlns=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2\"
    xmlns:adlcp=\"http://www.adlnet.org/xsd/adlcp_rootv1p2\"
    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"
    xsi:schemaLocation=\"http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd\">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default=\"kavento${n}\">
    <organization identifier=\"kavento${n}\">
      <title>${titel}</title>
      <item identifier=\"kavento${n}-programm\" identifierref=\"kavento${n}-sco\" isvisible=\"true\">
        <title>${titel}</title>${mastery}
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier=\"kavento${n}-sco\" type=\"webcontent\" adlcp:scormtype=\"sco\" href=\"${start}\">
${liste}    </resource>
  </resources>
</manifest>
")

file(REMOVE ${ZIEL})
if(DEFINED EPOCH)
    execute_process(COMMAND touch -h -d @${EPOCH} imsmanifest.xml ${dateien} WORKING_DIRECTORY ${paket}
        RESULT_VARIABLE ergebnis)
    if(NOT ergebnis EQUAL 0)
        message(FATAL_ERROR "touch: ${ergebnis}")
    endif()
endif()
# zip writes local times: the same in every time zone only as UTC.
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP} -q -X -r ${ZIEL} imsmanifest.xml ${dateien}
    WORKING_DIRECTORY ${paket} RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "zip: ${ergebnis}")
endif()
file(REMOVE_RECURSE ${paket})
