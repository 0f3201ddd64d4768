# What Windows users get, beside quorvex-<version>-win64.zip (cpack -G ZIP): the per-user
# installer quorvex-<version>-win64-setup.exe, made with NSIS, and the winget manifests for it.
# Both are made with the programs, by the target windows-installer.

# README.txt for Windows' own text tools, with CR LF line ends; its text is README.md's, without
# the pictures, which a text file cannot show.
set(QUORVEX_README_TXT ${PROJECT_BINARY_DIR}/README.txt)
file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
string(REPLACE "\r\n" "\n" readme "${readme}")
string(REGEX REPLACE "!\\[[^]\n]*\\]\\([^)\n]*\\)\n\n?" "" readme "${readme}")
string(REPLACE "\n" "\r\n" readme "${readme}")
file(WRITE ${QUORVEX_README_TXT} "${readme}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
set(QUORVEX_TERMS_TXT ${PROJECT_BINARY_DIR}/TERMS.txt)

# The installer shows the terms as a text file, which it reads as UTF-8 only after a byte order
# mark.
set(QUORVEX_INSTALLER_TERMS ${PROJECT_BINARY_DIR}/installer-terms.txt)
file(READ ${QUORVEX_TERMS_TXT} terms)
string(REPLACE "\n" "\r\n" terms "${terms}")
string(ASCII 239 187 191 byte_order_mark)
file(WRITE ${QUORVEX_INSTALLER_TERMS} "${byte_order_mark}${terms}")

set(QUORVEX_DOWNLOAD_URL "${QUORVEX_HOMEPAGE}/download" CACHE STRING
    "Where the Windows installer is published; the winget manifests point there")
set(QUORVEX_TERMS_URL "${QUORVEX_HOMEPAGE}/terms" CACHE STRING
    "Where the terms of use are published; the winget manifests' LicenseUrl")
# The package's name in winget: Publisher.Package.
set(QUORVEX_WINGET_ID ${QUORVEX_NAME}.${QUORVEX_NAME})
set(QUORVEX_INSTALLER_NAME quorvex-${QUORVEX_VERSION_TEXT}-win64-setup.exe)
set(QUORVEX_INSTALLER ${PROJECT_BINARY_DIR}/${QUORVEX_INSTALLER_NAME})
configure_file(resources/quorvex.nsi.in quorvex.nsi.in @ONLY)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/quorvex.nsi INPUT ${PROJECT_BINARY_DIR}/quorvex.nsi.in)

find_program(QUORVEX_MAKENSIS makensis REQUIRED)
# In the winget package repository's layout, manifests/q/Quorvex/Quorvex/<version>/.
set(QUORVEX_WINGET_MANIFESTS
    ${PROJECT_BINARY_DIR}/manifests/q/${QUORVEX_NAME}/${QUORVEX_NAME}/${QUORVEX_VERSION_TEXT})
add_custom_command(OUTPUT ${QUORVEX_INSTALLER}
                          ${QUORVEX_WINGET_MANIFESTS}/${QUORVEX_WINGET_ID}.installer.yaml
    COMMAND ${QUORVEX_MAKENSIS} -V2 -NOCD ${PROJECT_BINARY_DIR}/quorvex.nsi
    COMMAND ${CMAKE_COMMAND} -DINSTALLER=${QUORVEX_INSTALLER}
            -DURL=${QUORVEX_DOWNLOAD_URL}/${QUORVEX_INSTALLER_NAME} -DVERSION=${QUORVEX_VERSION_TEXT}
            -DIDENTIFIER=${QUORVEX_WINGET_ID} -DNAME=${QUORVEX_NAME}
            -DPUBLISHER=${QUORVEX_COPYRIGHT_HOLDER} -DHOMEPAGE=${QUORVEX_HOMEPAGE}
            -DTERMS_URL=${QUORVEX_TERMS_URL} -DCOPYRIGHT=${QUORVEX_COPYRIGHT_LINE}
            -DTEMPLATES=${PROJECT_SOURCE_DIR}/resources/winget -DOUTPUT=${PROJECT_BINARY_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/winget-manifests.cmake
    DEPENDS quorvex quorvex-translate ${PROJECT_BINARY_DIR}/quorvex.nsi ${QUORVEX_README_TXT}
            ${QUORVEX_TERMS_TXT} ${QUORVEX_INSTALLER_TERMS} ${QUORVEX_ICON} quorvex_icon
            ${PROJECT_SOURCE_DIR}/cmake/winget-manifests.cmake
            ${PROJECT_SOURCE_DIR}/resources/winget/${QUORVEX_WINGET_ID}.yaml.in
            ${PROJECT_SOURCE_DIR}/resources/winget/${QUORVEX_WINGET_ID}.installer.yaml.in
            ${PROJECT_SOURCE_DIR}/resources/winget/${QUORVEX_WINGET_ID}.locale.en-US.yaml.in
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMENT "Making ${QUORVEX_INSTALLER_NAME} and its winget manifests"
    VERBATIM)
add_custom_target(windows-installer ALL DEPENDS ${QUORVEX_INSTALLER})
