# The build of the run script, checked on a build tree of its own (cmake -P with SOURCE_DIR,
# WORK_DIR and GENERATOR):
# - the target that scripts/run.sh builds makes every side and service program and every
#   loadable module of the suite, in the main program's folder where it looks for them;
# - a second configuration of unchanged sources changes no build rule, so that the run script's
#   second start builds nothing.
cmake_minimum_required(VERSION 3.25)
foreach(v SOURCE_DIR WORK_DIR GENERATOR)
    if(NOT DEFINED ${v})
        message(FATAL_ERROR "${v} is not set")
    endif()
endforeach()

file(READ "${SOURCE_DIR}/scripts/run.sh" script)
string(REGEX MATCH "--target[ \t]+([A-Za-z0-9_]+)" found "${script}")
if(NOT found)
    message(FATAL_ERROR "scripts/run.sh builds no named target")
endif()
set(run_target "${CMAKE_MATCH_1}")

file(REMOVE_RECURSE "${WORK_DIR}")
set(configure "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${WORK_DIR}" -G "${GENERATOR}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROVANA_TESTS=OFF -DDROVANA_BENCH=OFF)
# The run script configures an existing tree at each start: the tree of a first configuration,
# configured again, gives the rules that a later start compares with.
foreach(pass first again)
    execute_process(COMMAND ${configure} OUTPUT_QUIET RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "the ${pass} configuration failed (${rc})")
    endif()
endforeach()
# What decides whether ninja runs a step again: the rules' command lines and each step's
# variables (flags, definitions, include folders, link lines). The order of the inputs of
# CMake's bookkeeping steps may vary between configurations and decides nothing.
function(build_rules out)
    file(READ "${WORK_DIR}/build.ninja" text)
    string(REGEX MATCHALL "\n  [A-Z_]+ = [^\n]*" lines "${text}")
    file(READ "${WORK_DIR}/CMakeFiles/rules.ninja" commands)
    set(${out} "${commands}${lines}" PARENT_SCOPE)
endfunction()
build_rules(first_rules)

# The programs and modules the README names, in the main program's folder (the chart-disc scan
# module below it in discreader/).
execute_process(COMMAND ninja -C "${WORK_DIR}" -t query "${run_target}"
                OUTPUT_VARIABLE query RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ninja knows no target ${run_target}")
endif()
set(missing)
foreach(part drovana drovana_ta drovana_exp drovana_imp drovana_fs drovana_vpn drovana_db
             drovana_sv hvdsctrl hvftp hvvdodt libVeritorVerifer.so libDROVANADLL.so
             discreader/libDiscReader.so libdrovana_webview.so)
    string(FIND "${query}" "src/app/main/${part}\n" at)
    if(at LESS 0)
        list(APPEND missing "${part}")
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "the run script's target ${run_target} does not make: ${missing}")
endif()

# At least a second later, as a second start of the run script would be.
execute_process(COMMAND "${CMAKE_COMMAND}" -E sleep 1.2)
execute_process(COMMAND ${configure} OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the second configuration failed (${rc})")
endif()
build_rules(second_rules)
if(NOT first_rules STREQUAL second_rules)
    string(REPLACE ";" "\\;" first_rules "${first_rules}")
    string(REPLACE ";" "\\;" second_rules "${second_rules}")
    file(WRITE "${WORK_DIR}/first.rules" "${first_rules}")
    file(WRITE "${WORK_DIR}/second.rules" "${second_rules}")
    execute_process(COMMAND diff "${WORK_DIR}/first.rules" "${WORK_DIR}/second.rules"
                    OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 2000 difference)
    message(FATAL_ERROR "a second configuration changed the build rules:\n${difference}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
