# Helpers shared by every target folder.

# Real sample files and fixtures of the tests, benchmarks and fuzz targets: inside the
# repository, so that nothing at build or test time reads outside it.
set(DROVANA_TEST_DATA_DIR "${CMAKE_SOURCE_DIR}/tests/data")

# Adds every folder below `root` that holds a CMakeLists.txt (not `root` itself, not tests/common).
function(drovana_add_target_folders root)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}"
         "${CMAKE_SOURCE_DIR}/${root}/*/CMakeLists.txt")
    list(SORT lists)
    foreach(l IN LISTS lists)
        get_filename_component(dir "${l}" DIRECTORY)
        if(NOT dir STREQUAL "tests/common")
            add_subdirectory("${dir}")
        endif()
    endforeach()
endfunction()

function(drovana_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
                               QT_NO_KEYWORDS)
endfunction()

# drovana_library(<target> [LIBS ...]) : a static library of every .cpp/.h in the current folder.
function(drovana_library target)
    cmake_parse_arguments(ARG "" "" "LIBS;PUBLIC_LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT sources)
        return() # folder not filled yet
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
    drovana_warnings(${target})
    drovana_version_info(${target})
endfunction()

# Version values per target, read at run time through the version unit of the base library.
function(drovana_version_info target)
    target_compile_definitions(${target} PRIVATE
        DROVANA_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
        DROVANA_VERSION_MINOR=${PROJECT_VERSION_MINOR}
        DROVANA_VERSION_PATCH=${PROJECT_VERSION_PATCH}
        DROVANA_VERSION_BUILD=0
        DROVANA_TARGET_NAME="${target}")
endfunction()

# drovana_test(<target> [TEST_PREFIX <prefix>] LIBS ...) : a GoogleTest executable of every .cpp
# in the current folder. TEST_PREFIX goes before each test's name in ctest (to select a suite).
function(drovana_test target)
    cmake_parse_arguments(ARG "" "TEST_PREFIX" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT sources)
        return() # folder not filled yet
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE drovana_testmain ${ARG_LIBS})
    drovana_warnings(${target})
    target_compile_definitions(${target} PRIVATE
        DROVANA_TEST_DATA_DIR="${DROVANA_TEST_DATA_DIR}"
        DROVANA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    # Discover at test time: no test binary runs during the build.
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_PREFIX "${ARG_TEST_PREFIX}"
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# drovana_benchmark(<target> LIBS ...) : a Google Benchmark program of every .cpp in the folder.
function(drovana_benchmark target)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main ${ARG_LIBS})
    target_compile_definitions(${target} PRIVATE DROVANA_TEST_DATA_DIR="${DROVANA_TEST_DATA_DIR}")
    drovana_warnings(${target})
endfunction()

# drovana_fuzzer(<what> LIBS ...) : the libFuzzer executable <what>_fuzz of the folder's sources.
# Its libraries are built with the same instrumentation (set below for the whole tree).
function(drovana_fuzzer what)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${what}_fuzz ${sources})
    target_link_libraries(${what}_fuzz PRIVATE ${ARG_LIBS})
    target_compile_options(${what}_fuzz PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${what}_fuzz PRIVATE -fsanitize=fuzzer,address)
    target_compile_definitions(${what}_fuzz PRIVATE DROVANA_TEST_DATA_DIR="${DROVANA_TEST_DATA_DIR}")
endfunction()

if(DROVANA_FUZZ)
    # Instrument every library for coverage and address checks; only the fuzz targets get
    # libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address)
    add_link_options(-fsanitize=address)
endif()
