# The target `assets` bakes the sources and brings TIDEWELL_APP_DIR up to date. All presets share
# one baker and one bake. TIDEWELL_BAKER is the baker's path, there once `assets` is built.

set(TIDEWELL_BAKE_DIR "${PROJECT_SOURCE_DIR}/build/bake"
    CACHE PATH "Where the baker is built and bakes, for all presets")
set(TIDEWELL_BAKER "${TIDEWELL_BAKE_DIR}/baker/tidewell-bake")

add_custom_target(assets ALL
    COMMAND "${CMAKE_COMMAND}"
        "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
        "-DBAKE_DIR=${TIDEWELL_BAKE_DIR}"
        "-DBAKER=${TIDEWELL_BAKER}"
        "-DAPP_DIR=${TIDEWELL_APP_DIR}"
        "-DGENERATOR=${CMAKE_GENERATOR}"
        "-DWERROR=$<BOOL:${TIDEWELL_WERROR}>"
        -P "${CMAKE_CURRENT_LIST_DIR}/Bake.cmake"
    COMMENT "Baking assets"
    VERBATIM)
