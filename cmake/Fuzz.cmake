# Fuzzing with libFuzzer. Every library is built with its coverage hooks and the sanitizers, and
# the fuzz targets under tests/fuzz link libFuzzer's own main. Only clang has it.
option(TIDEWELL_FUZZ "Build the fuzz targets with libFuzzer (clang only)" OFF)

if(TIDEWELL_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "TIDEWELL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    # The targets share their fixtures with the replay tests, and run under the sanitizers.
    set(TIDEWELL_SANITIZE ON CACHE BOOL "" FORCE)
    set(TIDEWELL_TESTS ON CACHE BOOL "" FORCE)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
