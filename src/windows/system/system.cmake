# Included by the windows' CMakeLists.txt: what the windows ask of the window system beyond Qt's
# own means (window_system.h). On Windows through the platform's own calls. Elsewhere through
# X11's window state, set through the XCB connection that Qt opened, and in front of Qt's AT-SPI
# bridge on the D-Bus accessibility bus, which answers a refused edit.
if(WIN32)
    target_sources(quorvex_windows PRIVATE system/window_system_win.cpp)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
    find_package(Qt6 REQUIRED COMPONENTS DBus)
    target_sources(quorvex_windows PRIVATE system/window_system_x11.cpp
                                           system/accessibility_atspi.cpp)
    target_link_libraries(quorvex_windows PRIVATE PkgConfig::XCB Qt6::DBus)
endif()
