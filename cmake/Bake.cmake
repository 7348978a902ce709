# The script behind the target `assets`: builds the baker, bakes, and mirrors the result.
cmake_minimum_required(VERSION 3.25)

# Shows what the command printed only if it failed, unwrapped, so that file names stay whole.
function(run failure)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE log ERROR_VARIABLE log)
    if(NOT result EQUAL 0)
        message(NOTICE "${log}")
        message(FATAL_ERROR "${failure} (${result})")
    endif()
endfunction()

# Another preset may be building at the same time.
file(LOCK "${BAKE_DIR}" DIRECTORY)

# Presets may disagree on WERROR. A baker that was built with it serves them all, so that they do
# not take turns at rebuilding it; one that failed to build is configured as this preset wants.
cmake_path(GET BAKER PARENT_PATH build)
set(stamp "${build}/built-with-werror")
set(builtWith "")
if(EXISTS "${stamp}")
    file(READ "${stamp}" builtWith)
    file(REMOVE "${stamp}")
endif()
if(builtWith AND NOT WERROR)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}"
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
    if(NOT result EQUAL 0)
        set(builtWith "")
    endif()
endif()
if(builtWith STREQUAL "" OR (WERROR AND NOT builtWith))
    set(builtWith "${WERROR}")
    if(NOT EXISTS "${build}/CMakeCache.txt")
        set(generator -G "${GENERATOR}")
    endif()
    run("The baker cannot be configured" "${CMAKE_COMMAND}" ${generator}
        -S "${SOURCE_DIR}/tools/bake" -B "${build}" "-DTIDEWELL_WERROR=${WERROR}")
endif()
run("The baker does not build" "${CMAKE_COMMAND}" --build "${build}")
file(WRITE "${stamp}" "${builtWith}")

run("The assets cannot be baked" "${BAKER}" "${SOURCE_DIR}/assets" "${BAKE_DIR}/output")
run("The assets cannot be copied" "${BAKER}" --mirror "${BAKE_DIR}/output" "${APP_DIR}")
