# tidewell_layer(<folder> [USES <layers>] [PRIVATE <libraries>] [WITHOUT <regex>])
#
# Makes a static library of the sources under src/<folder>, named after the folder's last part.
# Each layer's headers are reached through a link in an include folder of its own, so including a
# layer that it does not use fails to compile.
function(tidewell_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "WITHOUT" "USES;PRIVATE")
    get_filename_component(name "${folder}" NAME)
    string(REGEX REPLACE "/.*" "" top "${folder}")

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(arg_WITHOUT)
        list(FILTER sources EXCLUDE REGEX "${arg_WITHOUT}")
    endif()

    set(includes "${PROJECT_BINARY_DIR}/include/${top}")
    file(MAKE_DIRECTORY "${includes}")
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${top}" "${includes}/${top}" SYMBOLIC)

    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${includes}")
        target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${includes}")
        target_link_libraries(${name} INTERFACE ${arg_USES})
    endif()
endfunction()

# tidewell_executable(<name> <layer> [<libraries>])
#
# Links src/<layer>/main.cpp into the application folder.
function(tidewell_executable name layer)
    set(main "${PROJECT_SOURCE_DIR}/src/${layer}/main.cpp")
    if(NOT EXISTS "${main}")
        return()
    endif()
    add_executable(${name} "${main}")
    target_link_libraries(${name} PRIVATE ${layer} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TIDEWELL_APP_DIR}")
endfunction()
