# The build settings every target of ours shares, in one interface target, quorvex_settings:
# the language level, the warnings, Qt's strict strings and the hardening of Linux programs; and
# quorvex_code_settings, which the program's own libraries and programs link instead, for the
# warnings only their code is held to.

# CI builds treat warnings as errors.
if(DEFINED ENV{CI})
    set(warnings_as_errors_default ON)
else()
    set(warnings_as_errors_default OFF)
endif()
option(QUORVEX_WERROR "Treat compiler warnings as errors" ${warnings_as_errors_default})

# Standard C++20, without the compiler's own extensions (-std=c++20, not gnu++20).
set(CMAKE_CXX_EXTENSIONS OFF)
add_library(quorvex_settings INTERFACE)
target_compile_features(quorvex_settings INTERFACE cxx_std_20)

if(MSVC)
    target_compile_options(quorvex_settings INTERFACE /W4 $<$<BOOL:${QUORVEX_WERROR}>:/WX>)
else()
    target_compile_options(quorvex_settings INTERFACE -Wall -Wextra
                                                      $<$<BOOL:${QUORVEX_WERROR}>:-Werror>)
endif()

# No text converts to or from a QString or QByteArray without saying how it is encoded; a signal
# does not narrow what it carries into a slot; nothing Qt deprecated up to 6.4 is used.
target_compile_definitions(quorvex_settings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_DISABLE_DEPRECATED_UP_TO=0x060400
)

# The program's own code, besides, declares no name that hides another (-Wshadow). The tests are
# not held to it: GoogleTest's generators of test names take a parameter `info`, and so do the
# tests' own.
add_library(quorvex_code_settings INTERFACE)
target_link_libraries(quorvex_code_settings INTERFACE quorvex_settings)
if(NOT MSVC)
    target_compile_options(quorvex_code_settings INTERFACE -Wshadow)
endif()

# Hardened Linux programs, as Debian builds its own: position-independent, stack protector,
# checked string and memory functions (they need the optimizer), read-only relocations bound at
# start.
if(NOT WIN32 AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    target_compile_options(quorvex_settings INTERFACE -fstack-protector-strong
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    target_link_options(quorvex_settings INTERFACE LINKER:-z,relro,-z,now)
endif()

# Every fault the sanitizers find ends the program, so that a test run fails on it. Fuzzing
# follows the coverage of everything it runs.
if(QUORVEX_SANITIZE OR QUORVEX_FUZZ)
    set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
    target_compile_options(quorvex_settings INTERFACE ${sanitizers} -fno-omit-frame-pointer
                                                      $<$<BOOL:${QUORVEX_FUZZ}>:-fsanitize=fuzzer-no-link>)
    target_link_options(quorvex_settings INTERFACE ${sanitizers})
endif()
