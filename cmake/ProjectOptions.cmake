# Compiler settings for our own targets: warnings are errors; sanitizers and
# fuzzing instrumentation when the build asks for them.

function(qf_project_target target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
                                             -Wnon-virtual-dtor -Wold-style-cast -Werror)
    target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
endfunction()

if(QF_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(QF_FUZZ)
    # Libraries are instrumented for coverage; each fuzz target adds the libFuzzer driver.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# One layer library: static, its folder's sources listed by the folder itself
# (target_sources). Its headers are reached as "<prefix>/<name>.h" (prefix:
# the folder's path from the project root, or from its program's folder:
# "common/files/atomicfile.h", "open/shellopen.h"), and only from the
# libraries that link it: each library's headers are linked into a folder of
# its own in the build, so an include that reaches up a layer does not build.
# A program's core library names its whole folder (INCLUDE) instead.
#   qf_add_layer(<library> PREFIX <prefix> | INCLUDE <folder>  LIBS <libraries...>)
function(qf_add_layer library)
    cmake_parse_arguments(arg "" "PREFIX;INCLUDE" "LIBS" ${ARGN})
    add_library(${library} STATIC)
    if(arg_INCLUDE)
        target_include_directories(${library} PUBLIC ${arg_INCLUDE})
    else()
        set(stage ${PROJECT_BINARY_DIR}/layers/${library})
        file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
        file(REMOVE_RECURSE ${stage})
        file(MAKE_DIRECTORY ${stage}/${arg_PREFIX})
        foreach(header ${headers})
            get_filename_component(name ${header} NAME)
            file(CREATE_LINK ${header} ${stage}/${arg_PREFIX}/${name} SYMBOLIC)
        endforeach()
        target_include_directories(${library} PUBLIC ${stage})
    endif()
    target_link_libraries(${library} PUBLIC ${arg_LIBS})
    qf_project_target(${library})
endfunction()

# One program: the executable over its core library, its Qt resources, and an
# install that gives the program a folder of its own, a command in bin, a
# desktop entry, icons and metadata (qf_install_program, cmake/Packaging.cmake).
#   qf_add_program(<Program> CORE <library> DIR <install folder> [ICON_SIZE <n>])
function(qf_add_program program)
    cmake_parse_arguments(arg "" "CORE;DIR;ICON_SIZE" "" ${ARGN})
    set(src ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB resource_files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/resources/*)
    list(FILTER resource_files EXCLUDE REGEX "\\.(desktop|metainfo\\.xml)$")
    if(resource_files)
        string(TOLOWER ${program} prefix)
        # Stored as they are: the few small files are read at start, where
        # unpacking them would first bring in the decompressor's code.
        qt_add_resources(${arg_CORE} ${prefix}_resources PREFIX /${prefix} FILES ${resource_files}
                         OPTIONS --no-compress)
    endif()

    add_executable(${program} main.cpp)
    target_link_libraries(${program} PRIVATE ${arg_CORE})
    qf_project_target(${program})

    qf_install_program(${program} DIR ${arg_DIR} ICON_SIZE ${arg_ICON_SIZE})
endfunction()
