# Run by ctest (see VarnicaSuiteTests.cmake): lists the suites of a GoogleTest executable and
# writes one add_test per suite into OUTPUT, each run through run-suite.
set(VARNICA_RUN_SUITE ${CMAKE_CURRENT_LIST_DIR}/run-suite)

function(varnica_quote out value)
    set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(varnica_list_suites)
    # Not PARSE_ARGV: PROPERTIES arrives as one argument holding a list.
    cmake_parse_arguments(_arg "" "TARGET;EXECUTABLE;WORKING_DIR;TEST_FILTER;OUTPUT" "PROPERTIES" ${ARGN})
    set(_filter)
    if(_arg_TEST_FILTER)
        if(NOT _arg_TEST_FILTER MATCHES "^-")
            message(FATAL_ERROR "${_arg_TARGET}: a suite-wise TEST_FILTER may only leave tests out (-...)")
        endif()
        set(_filter --gtest_filter=${_arg_TEST_FILTER})
    endif()
    execute_process(COMMAND ${_arg_EXECUTABLE} --gtest_list_tests ${_filter}
                    WORKING_DIRECTORY ${_arg_WORKING_DIR}
                    TIMEOUT 120
                    OUTPUT_VARIABLE _output
                    RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "Listing the tests of ${_arg_EXECUTABLE} failed (${_result}):\n${_output}")
    endif()

    set(_props)
    foreach(_prop IN LISTS _arg_PROPERTIES)
        varnica_quote(_q "${_prop}")
        string(APPEND _props " ${_q}")
    endforeach()
    varnica_quote(_exe "${_arg_EXECUTABLE}")
    varnica_quote(_runner "${VARNICA_RUN_SUITE}")
    varnica_quote(_dir "${_arg_WORKING_DIR}")

    set(_script "")
    string(REPLACE "\n" ";" _lines "${_output}")
    foreach(_line IN LISTS _lines)
        # A suite line is "Suite." (or "Prefix/Suite/0.  # TypeParam = ..."); its tests follow
        # indented.
        if(_line MATCHES "^([^ #]+)\\.( +#.*)?$")
            set(_suite ${CMAKE_MATCH_1})
            varnica_quote(_name "${_suite} (${_arg_TARGET})")
            varnica_quote(_run "${_suite}.*${_arg_TEST_FILTER}")
            string(APPEND _script "add_test(${_name} ${_runner} ${_exe} ${_run})\n"
                                  "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY ${_dir}${_props})\n")
        endif()
    endforeach()
    file(WRITE ${_arg_OUTPUT} "${_script}")
endfunction()
