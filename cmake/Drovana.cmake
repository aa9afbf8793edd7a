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

# drovana_suite_target(<name> <root>) : a target that builds every executable and loadable module
# defined in the folders below `root`.
function(drovana_suite_target name root)
    set(parts)
    get_property(dirs DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
    foreach(dir IN LISTS dirs)
        string(FIND "${dir}/" "${CMAKE_SOURCE_DIR}/${root}/" at)
        if(NOT at EQUAL 0)
            continue()
        endif()
        get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
        foreach(t IN LISTS targets)
            get_target_property(type ${t} TYPE)
            if(type STREQUAL "EXECUTABLE" OR type STREQUAL "MODULE_LIBRARY")
                list(APPEND parts ${t})
            endif()
        endforeach()
    endforeach()
    add_custom_target(${name})
    if(parts)
        add_dependencies(${name} ${parts})
    endif()
endfunction()

function(drovana_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY
                               QT_NO_KEYWORDS)
endfunction()

# drovana_bind_at_start(<target>) : a program that loads tachograph files binds its calls into
# the shared libraries when it starts, not at each function's first call: the first file it
# loads then does not pay for the symbol look-ups of the loading code.
function(drovana_bind_at_start target)
    target_link_options(${target} PRIVATE LINKER:-z,now)
endfunction()

# drovana_sources(<var> [UI|LOGIC] <patterns...>) : the files matching the patterns in the
# current folder and its sub-folders (the area's families), without the sub-folders that hold a
# CMakeLists.txt of their own: those are targets of their own. A family keeps its windows in a
# ui/ folder of its own: with UI only the files inside such ui/ folders are taken (the area's
# window library), with LOGIC none of them (the area's logic). Also sets <var>_DIRS to the
# folders that hold a header.
function(drovana_sources var)
    cmake_parse_arguments(ARG "UI;LOGIC" "" "" ${ARGN})
    set(globs)
    foreach(pattern IN LISTS ARG_UNPARSED_ARGUMENTS)
        list(APPEND globs "${CMAKE_CURRENT_SOURCE_DIR}/${pattern}")
    endforeach()
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${globs})
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
    set(own_targets)
    foreach(l IN LISTS lists)
        get_filename_component(dir "${l}" DIRECTORY)
        list(APPEND own_targets "${dir}")
    endforeach()
    set(sources)
    set(dirs "${CMAKE_CURRENT_SOURCE_DIR}")
    foreach(f IN LISTS found)
        set(keep TRUE)
        foreach(dir IN LISTS own_targets)
            cmake_path(IS_PREFIX dir "${f}" inside)
            if(inside)
                set(keep FALSE)
                break()
            endif()
        endforeach()
        file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${f}")
        if(relative MATCHES "(^|/)ui/")
            set(window TRUE)
        else()
            set(window FALSE)
        endif()
        if((ARG_UI AND NOT window) OR (ARG_LOGIC AND window))
            set(keep FALSE)
        endif()
        if(keep)
            list(APPEND sources "${f}")
            if(f MATCHES "\\.h$")
                get_filename_component(d "${f}" DIRECTORY)
                list(APPEND dirs "${d}")
            endif()
        endif()
    endforeach()
    list(SORT sources)
    list(REMOVE_DUPLICATES dirs)
    set(${var} ${sources} PARENT_SCOPE)
    set(${var}_DIRS ${dirs} PARENT_SCOPE)
endfunction()

# Precompiled headers. Each is built once by a small owner target and reused by the others
# (REUSE_FROM), which GCC allows only where the flags match:
# - libraries are compiled position-independent (-fPIC), programs as PIE: programs have an
#   owner of their own;
# - every macro defined on the owner's command line must be defined alike where the header is
#   used: the owners link only QtCore and take the other modules' include folders, so that they
#   define no QT_<module>_LIB that a user of the header might lack.
# Targets that link Qt Widgets themselves (and the programs and benchmarks) get QtCore, QtGui,
# QtWidgets and QtSql; the layers without windows get QtCore, with QtSql where they link it, so
# that nothing there comes to lean on Widgets. The test suites have owners of their own below.
# Even in batches a unit spends a good part of its time in the Qt headers: with them
# precompiled a clean build of the libraries costs about a quarter less.
# Set before the owners of the precompiled headers exist, which must be compiled alike.
if(DROVANA_SANITIZE)
    # Any finding ends the program with an error: nothing is reported and then carried on with.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
option(DROVANA_PCH "Build with precompiled Qt headers" ON)
if(DROVANA_FUZZ)
    set(DROVANA_PCH OFF) # the fuzz targets compile with their own sanitizer flags
endif()

# drovana_pch_owner(<owner> LIB|EXE <Qt modules beside Core...>)
function(drovana_pch_owner owner kind)
    set(dir "${CMAKE_BINARY_DIR}/pch")
    if(kind STREQUAL "EXE")
        file(CONFIGURE OUTPUT "${dir}/${owner}.cpp" CONTENT "int main() { return 0; }\n")
        add_executable(${owner} "${dir}/${owner}.cpp")
    else()
        file(CONFIGURE OUTPUT "${dir}/${owner}.cpp" CONTENT "// precompiled headers only\n")
        add_library(${owner} STATIC "${dir}/${owner}.cpp")
    endif()
    set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
    drovana_warnings(${owner})
    target_link_libraries(${owner} PRIVATE Qt6::Core)
    set(headers <QtCore>)
    foreach(module IN LISTS ARGN)
        target_include_directories(${owner} SYSTEM PRIVATE
            "$<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>")
        if(module STREQUAL "Sql")
            # Not <QtSql>: its relational delegate asks for QT_WIDGETS_LIB, which would tie the
            # header to the targets that define it.
            list(APPEND headers <QSqlDatabase> <QSqlDriver> <QSqlError> <QSqlField> <QSqlIndex>
                 <QSqlQuery> <QSqlQueryModel> <QSqlRecord> <QSqlTableModel>)
        else()
            list(APPEND headers <Qt${module}>)
        endif()
    endforeach()
    target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

if(DROVANA_PCH)
    drovana_pch_owner(drovana_pch_core LIB)
    drovana_pch_owner(drovana_pch_sql LIB Sql)
    drovana_pch_owner(drovana_pch_gui LIB Gui Widgets Sql)
    drovana_pch_owner(drovana_pch_program EXE Gui Widgets Sql)
endif()

# drovana_use_pch(<target> CORE|SQL|GUI|PROGRAM) : reuse one of the precompiled headers above.
function(drovana_use_pch target kind)
    if(DROVANA_PCH)
        string(TOLOWER "${kind}" kind)
        target_precompile_headers(${target} REUSE_FROM drovana_pch_${kind})
    endif()
endfunction()

# drovana_unity(<target> <sources...>) : compiles the target's units in the batches that
# cmake/unity_batches.py gave them; a unit without one, with compile settings of its own or with
# the source property DROVANA_OWN_UNIT, is compiled on its own. The batch files name their units by paths relative to themselves, so that
# a batch compiles to the same text (and the same `__FILE__`) in every clone and the compiler
# cache serves a clone in another folder. They are written when the folder has been read, so
# that source properties set after the target are seen.
function(drovana_unity target)
    if(NOT DROVANA_UNITY)
        return()
    endif()
    # The values are written into the deferred call here: it runs outside this function.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_CURRENT_SOURCE_DIR}]]
                              CALL drovana_write_batches [[${target}]] [[${ARGN}]])")
endfunction()

function(drovana_write_batches target)
    set(batch_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_batches")
    set(batches)
    foreach(source IN LISTS ARGN)
        string(MD5 key "${source}")
        if(NOT DEFINED DROVANA_UNITY_BATCH_${key})
            continue()
        endif()
        get_source_file_property(own_definitions "${source}" COMPILE_DEFINITIONS)
        get_source_file_property(own_options "${source}" COMPILE_OPTIONS)
        get_source_file_property(own_unit "${source}" DROVANA_OWN_UNIT)
        if(own_definitions OR own_options OR own_unit)
            continue()
        endif()
        set(batch "${DROVANA_UNITY_BATCH_${key}}")
        file(RELATIVE_PATH relative "${batch_dir}" "${source}")
        # A file-local name that another unit of the batch defines too: a name of its own here.
        set(renamed "${DROVANA_UNITY_RENAMED_${key}}")
        set(undefined "${DROVANA_UNITY_UNDEFINED_${key}}")
        set(after "")
        if(NOT renamed STREQUAL "-")
            string(REPLACE " " ";" renamed "${renamed}")
            foreach(pair IN LISTS renamed)
                string(REPLACE "=" ";" pair "${pair}")
                list(GET pair 0 name)
                list(GET pair 1 own)
                string(APPEND batch_${batch}_text "#define ${name} ${own}\n")
                string(APPEND after "#undef ${name}\n")
            endforeach()
        endif()
        if(NOT undefined STREQUAL "-")
            string(REPLACE " " ";" undefined "${undefined}")
            foreach(name IN LISTS undefined)
                string(APPEND after "#undef ${name}\n")
            endforeach()
        endif()
        string(APPEND batch_${batch}_text "#include \"${relative}\"\n${after}")
        list(APPEND batch_${batch}_units "${source}")
        list(APPEND batches ${batch})
    endforeach()
    list(REMOVE_DUPLICATES batches)
    foreach(batch IN LISTS batches)
        list(LENGTH batch_${batch}_units count)
        if(count LESS 2)
            continue()
        endif()
        set(file "${batch_dir}/batch${batch}.cpp")
        # Rewritten only when its text changes, so that a new configuration rebuilds nothing.
        file(CONFIGURE OUTPUT "${file}"
             CONTENT "// Generated at configure time: the units of one batch.\n${batch_${batch}_text}"
             @ONLY)
        set_source_files_properties(${batch_${batch}_units} PROPERTIES HEADER_FILE_ONLY ON)
        target_sources(${target} PRIVATE "${file}")
    endforeach()
endfunction()

# drovana_library(<target> [PUBLIC_LIBS ...] [LIBS ...]) : a static library of every .cpp/.h in
# the current folder and its sub-folders (see drovana_sources).
# drovana_library(<target> [UI] [PUBLIC_LIBS ...] [LIBS ...]) : a static library of the current
# folder's sources; with UI of the windows in the ui/ folders below it (see drovana_sources).
function(drovana_library target)
    cmake_parse_arguments(ARG "UI" "" "LIBS;PUBLIC_LIBS" ${ARGN})
    if(ARG_UI)
        drovana_sources(sources UI "*.cpp" "*.h")
    else()
        drovana_sources(sources LOGIC "*.cpp" "*.h")
    endif()
    if(NOT sources)
        return() # folder not filled yet
    endif()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${sources_DIRS})
    drovana_unity(${target} ${sources})
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_LIBS})
    drovana_warnings(${target})
    drovana_version_info(${target})
    set(libs ${ARG_PUBLIC_LIBS} ${ARG_LIBS})
    if("Qt6::Widgets" IN_LIST libs)
        drovana_use_pch(${target} GUI)
    elseif("Qt6::Sql" IN_LIST libs)
        drovana_use_pch(${target} SQL)
    else()
        drovana_use_pch(${target} CORE)
    endif()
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

# The compile options of the suites' own code (their units and the fixtures and emulators they
# share): it needs no optimisation in any build (the sanitizers' too), which halves its compile
# time; the code under test keeps the build's.
function(drovana_suite_options target)
    drovana_warnings(${target})
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# The suites' precompiled headers: GoogleTest, gmock and the Qt modules most suites include,
# compiled once by an owner program with the suites' own flags (-O0, see drovana_suite_options)
# and reused by every suite. CORE holds QtCore and QtSql's classes, GUI also QtGui and QtWidgets
# for the suites of windows. Only headers that ask for no macro a suite defines otherwise go in
# (not QtTest's: they look at QT_GUI_LIB, QT_WIDGETS_LIB and the suite's own folders), so that
# GCC takes the header in every suite; the owners link only QtCore, as drovana_pch_owner's do.
option(DROVANA_SUITE_PCH "Compile the test suites with precompiled GoogleTest and Qt headers" ON)
if(DROVANA_FUZZ)
    set(DROVANA_SUITE_PCH OFF) # clang checks and builds the tree without GCC's headers
endif()

# drovana_suite_pch_owners() : the owners of the suites' headers (once GoogleTest is found).
function(drovana_suite_pch_owners)
    if(NOT DROVANA_SUITE_PCH)
        return()
    endif()
    set(dir "${CMAKE_BINARY_DIR}/pch")
    set(sql <QSqlDatabase> <QSqlDriver> <QSqlError> <QSqlField> <QSqlIndex> <QSqlQuery>
            <QSqlQueryModel> <QSqlRecord> <QSqlTableModel>)
    foreach(kind IN ITEMS core gui)
        set(owner drovana_pch_suite_${kind})
        file(CONFIGURE OUTPUT "${dir}/${owner}.cpp" CONTENT "int main() { return 0; }\n")
        add_executable(${owner} "${dir}/${owner}.cpp")
        set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
        drovana_suite_options(${owner})
        target_link_libraries(${owner} PRIVATE GTest::gtest GTest::gmock Qt6::Core)
        set(modules Sql)
        set(headers <gtest/gtest.h> <gmock/gmock.h> <QtCore> ${sql})
        if(kind STREQUAL "gui")
            list(APPEND modules Gui Widgets)
            list(APPEND headers <QtGui> <QtWidgets>)
        endif()
        foreach(module IN LISTS modules)
            target_include_directories(${owner} SYSTEM PRIVATE
                "$<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>")
        endforeach()
        target_precompile_headers(${owner} PRIVATE ${headers})
    endforeach()
endfunction()

# drovana_use_suite_pch(<target> CORE|GUI) : reuse one of the suites' precompiled headers.
function(drovana_use_suite_pch target kind)
    if(DROVANA_SUITE_PCH)
        string(TOLOWER "${kind}" kind)
        target_precompile_headers(${target} REUSE_FROM drovana_pch_suite_${kind})
        # The suites' units include what moc makes of them ("<unit>.moc"): the collection of
        # moc files is left empty, and would only load the header.
        set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
                                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# drovana_test(<target> [GUI] [UI] [LONG] [TEST_PREFIX <prefix>] [RESOURCE_LOCK <name>] LIBS ...) :
# a GoogleTest executable of every .cpp in the current folder and its sub-folders (see
# drovana_sources); as with the libraries, the files in ui/ folders below are the window suite's
# (UI), the others the logic suite's. GUI: the suite creates widgets and runs in a QApplication.
# LONG: its tests take minutes. TEST_PREFIX goes before each test's name in ctest (to select a
# suite). RESOURCE_LOCK: ctest runs no two tests holding the same name at once.
function(drovana_test target)
    cmake_parse_arguments(ARG "GUI;UI;LONG" "TEST_PREFIX;RESOURCE_LOCK;SCREEN" "LIBS" ${ARGN})
    if(ARG_UI)
        drovana_sources(sources UI "*.cpp" "*.h")
    else()
        drovana_sources(sources LOGIC "*.cpp" "*.h")
    endif()
    if(NOT sources)
        return() # folder not filled yet
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${sources_DIRS})
    drovana_unity(${target} ${sources})
    if(ARG_GUI)
        target_link_libraries(${target} PRIVATE drovana_testmain_gui ${ARG_LIBS})
    else()
        target_link_libraries(${target} PRIVATE drovana_testmain ${ARG_LIBS})
    endif()
    drovana_suite_options(${target})
    if(ARG_GUI OR "Qt6::Widgets" IN_LIST ARG_LIBS)
        drovana_use_suite_pch(${target} GUI)
    else()
        drovana_use_suite_pch(${target} CORE)
    endif()
    # Discover at test time: no test binary runs during the build.
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(ARG_SCREEN)
        # The offscreen screen's size, WIDTHxHEIGHT, where the suite needs another than usual.
        list(APPEND properties ENVIRONMENT_MODIFICATION "DROVANA_TEST_SCREEN=set:${ARG_SCREEN}")
    endif()
    set(lock "${ARG_RESOURCE_LOCK}")
    if(NOT lock AND ARG_TEST_PREFIX STREQUAL "pcsc.")
        # The suites on the one virtual card reader wait for it in turn (its lock file): ctest
        # runs them one at a time instead of giving a slot to a test that waits.
        set(lock cardreader)
    endif()
    if(ARG_LONG)
        # Tests of minutes (the real programs on a display of their own) start first when ctest
        # knows no times of an earlier run (a fresh clone), so that none ends the run alone.
        list(APPEND properties COST 200)
    endif()
    if(lock)
        # The tests that run one at a time start early for the same reason: their chain.
        list(APPEND properties RESOURCE_LOCK "${lock}")
        if(NOT ARG_LONG)
            list(APPEND properties COST 100)
        endif()
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         TEST_PREFIX "${ARG_TEST_PREFIX}"
                         PROPERTIES ${properties})
endfunction()

# drovana_benchmark(<target> LIBS ...) : a Google Benchmark program of the folder's sources.
function(drovana_benchmark target)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    drovana_sources(sources "*.cpp" "*.h")
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${sources_DIRS} "${PROJECT_SOURCE_DIR}/bench/common")
    drovana_unity(${target} ${sources})
    target_link_libraries(${target} PRIVATE benchmark::benchmark_main ${ARG_LIBS})
    target_compile_definitions(${target} PRIVATE DROVANA_TEST_DATA_DIR="${DROVANA_TEST_DATA_DIR}")
    drovana_warnings(${target})
    drovana_use_pch(${target} PROGRAM)
endfunction()

# drovana_fuzzer(<what> LIBS ...) : the libFuzzer executable <what>_fuzz of the folder's sources.
# Its libraries are built with the same instrumentation (set below for the whole tree).
function(drovana_fuzzer what)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    drovana_sources(sources "*.cpp" "*.h")
    add_executable(${what}_fuzz ${sources})
    target_include_directories(${what}_fuzz PRIVATE ${sources_DIRS} "${PROJECT_SOURCE_DIR}/fuzz/common")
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

# drovana_library_file_name(<var> <libraries>) : the file name under which the loader finds the
# first shared library of <libraries> (paths, as pkg-config lists a package's): its SONAME.
function(drovana_library_file_name var libraries)
    list(GET libraries 0 library)
    execute_process(COMMAND "${CMAKE_OBJDUMP}" -p "${library}" OUTPUT_VARIABLE dump
                    RESULT_VARIABLE failed)
    string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
    if(failed OR NOT found)
        message(FATAL_ERROR "${library}: no SONAME found")
    endif()
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
