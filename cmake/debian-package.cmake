# cpack -G DEB (make package): quorvex_1.0.2_amd64.deb, the installed tree under /usr with
# stripped programs and the dependencies that dpkg-shlibdeps finds in them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${QUORVEX_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${QUORVEX_COPYRIGHT_HOLDER})
set(CPACK_PACKAGE_CONTACT ${QUORVEX_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "translate text between normal writing and the hacker alphabet")
# Paragraphs apart by a line of one dot, as Debian's control files write them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quorvex translates text live, both ways, between ordinary writing and a
hacker-style alphabet in which every letter becomes a fixed code of digits and
punctuation: a becomes @ and h becomes |-|.
.
Its window holds two pairs of text boxes: type or paste normal text into the
first and read its hacker-style form below it on every keystroke; type
hacker-style text into the second and read it back as normal text. A
reference card lists the code of every letter.
.
The command quorvex-translate does the same translation for scripts and
pipelines, from files or standard input to standard output.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVEX_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The icon theme's index, without which Qt and the desktops find no icon in it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS hicolor-icon-theme)
# Qt's Wayland platform: without it a Wayland session shows the windows through XWayland, blurred
# on a scaled output. A system-information tool for "System Info..." where the desktop has none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS hardinfo)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories as dpkg makes them, whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
