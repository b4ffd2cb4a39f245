# Installing the programs, and the Debian packages CPack makes of that.
#
# Each program installs into a folder of its own, lib/<folder>/<Program> (the
# launcher keeps its settings file beside its executable where the user may
# write there), with a command bin/<Program> linking to it, its desktop entry,
# its icons in the hicolor theme and its AppStream metadata. Each program's
# files form one install component, named after it in lower case, and each
# component becomes one package of that name:
#   cpack --config <build>/CPackConfig.cmake -B <folder>   (scripts/package.sh)
include(GNUInstallDirs)

# qf_install_program(<Program> DIR <folder> [ICON_SIZE <n>]), for the files of
# <Program>'s source folder: resources/<program>.desktop, resources/<program>.png
# (the icon of size n), resources/*.metainfo.xml and icons/hicolor/.
function(qf_install_program program)
    cmake_parse_arguments(arg "" "DIR;ICON_SIZE" "" ${ARGN})
    set(src ${CMAKE_CURRENT_SOURCE_DIR})
    string(TOLOWER ${program} lower)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_LIBDIR}/${arg_DIR}
            COMPONENT ${lower})
    install(CODE "
        file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        file(CREATE_LINK ../${CMAKE_INSTALL_LIBDIR}/${arg_DIR}/${program}
             \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)
    " COMPONENT ${lower})
    if(EXISTS ${src}/resources/${lower}.desktop)
        install(FILES ${src}/resources/${lower}.desktop COMPONENT ${lower}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${program}.desktop)
    endif()
    if(EXISTS ${src}/resources/${lower}.png AND arg_ICON_SIZE)
        install(FILES ${src}/resources/${lower}.png COMPONENT ${lower}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${arg_ICON_SIZE}x${arg_ICON_SIZE}/apps)
    endif()
    if(EXISTS ${src}/icons/hicolor)
        install(DIRECTORY ${src}/icons/hicolor COMPONENT ${lower}
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
    endif()
    file(GLOB metainfo ${src}/resources/*.metainfo.xml)
    if(metainfo)
        install(FILES ${metainfo} COMPONENT ${lower} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    endif()
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillfare-gorvenne)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillfare maintainers <maintainers@users.noreply.c-seed-0e801266.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL quillfare gorvennesindrel)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from the programs themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# libqalculate, which the field's calculator module links, dpkg-shlibdeps
# finds in the module itself. What it cannot see: Qt's platform plugins (only
# recommended by Qt), Qt's SVG icon engine (a plugin: the launcher's icon
# themes, KDE's breeze among them, are SVG), the MIME database the launcher
# finds a document's handler by, the fonts the windows and charts are designed
# with, and Qt's translations (its own buttons and dialogs in the user's
# language).
set(CPACK_DEBIAN_QUILLFARE_PACKAGE_NAME quillfare)
set(CPACK_DEBIAN_QUILLFARE_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_QUILLFARE_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6svg6, shared-mime-info, fonts-liberation2 | fonts-liberation, \
qt6-translations-l10n")
# The file index the field finds files through, where the desktop has one.
set(CPACK_DEBIAN_QUILLFARE_PACKAGE_RECOMMENDS "qt6-wayland, plocate")
set(CPACK_COMPONENT_QUILLFARE_DESCRIPTION
    "launcher in the notification area\n\
Quillfare opens a typed or browsed path, program or web address with the\n\
desktop's default handler and remembers every target in a recent list,\n\
offered again in its window and its tray menu, which also holds a catalogue\n\
of some five hundred web sites. Super+R brings its window up from anywhere.")

set(CPACK_DEBIAN_GORVENNESINDREL_PACKAGE_NAME gorvennesindrel)
set(CPACK_DEBIAN_GORVENNESINDREL_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_GORVENNESINDREL_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation2 | fonts-liberation, fonts-roboto-unhinted, \
fonts-texgyre, fonts-lobstertwo, qt6-translations-l10n")
set(CPACK_DEBIAN_GORVENNESINDREL_PACKAGE_RECOMMENDS "qt6-wayland, fonts-noto-core, fonts-dejavu-core")
set(CPACK_COMPONENT_GORVENNESINDREL_DESCRIPTION
    "chart viewer with print previews of two large charts\n\
Gorvenne Sindrel shows a small balloon-shaped window whose choices open print\n\
previews of two large one-page charts in Spanish, which can be zoomed,\n\
searched, printed, saved, loaded and exported to PDF.")

include(CPack)
