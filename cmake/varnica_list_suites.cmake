# Run by ctest (see VarnicaSuiteTests.cmake): lists the suites of a GoogleTest executable and
# writes one add_test per group of suites into OUTPUT, each run through run-suite.
set(VARNICA_RUN_SUITE ${CMAKE_CURRENT_LIST_DIR}/run-suite)
set(VARNICA_TESTS_PER_ENTRY 100)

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

    # Suites are gathered into entries of about VARNICA_TESTS_PER_ENTRY tests each, in the order
    # the program lists them: a sanitized process costs most of a second to start (its loader
    # applies every relocation of the libraries' instrumented data), more than most tests take.
    # A Concurrency* suite keeps an entry of its own, so that `-R '^Concurrency'` picks exactly
    # those. An entry is named after its first suite and the number of suites it holds:
    # "<Suite> (<program>)" or "<Suite> +<n> (<program>)".
    set(_script "")
    set(_batch "")
    set(_first "")
    set(_count 0)
    set(_tests 0)
    string(REPLACE "\n" ";" _lines "${_output}")
    list(APPEND _lines "Concurrency.end.")
    foreach(_line IN LISTS _lines)
        if(_line MATCHES "^  ")
            math(EXPR _tests "${_tests} + 1")
            continue()
        endif()
        # A suite line is "Suite." (or "Prefix/Suite/0.  # TypeParam = ..."); its tests follow
        # indented.
        if(NOT _line MATCHES "^([^ #]+)\\.( +#.*)?$")
            continue()
        endif()
        set(_suite ${CMAKE_MATCH_1})
        # The entry so far closes before a Concurrency suite, after one, and when it is full.
        if(_batch AND (_suite MATCHES "^Concurrency" OR _first MATCHES "^Concurrency" OR
                       _tests GREATER_EQUAL ${VARNICA_TESTS_PER_ENTRY}))
            if(_count GREATER 1)
                math(EXPR _more "${_count} - 1")
                varnica_quote(_name "${_first} +${_more} (${_arg_TARGET})")
            else()
                varnica_quote(_name "${_first} (${_arg_TARGET})")
            endif()
            varnica_quote(_run "${_batch}${_arg_TEST_FILTER}")
            string(APPEND _script "add_test(${_name} ${_runner} ${_exe} ${_run})\n"
                                  "set_tests_properties(${_name} PROPERTIES WORKING_DIRECTORY ${_dir}${_props})\n")
            set(_batch "")
            set(_count 0)
            set(_tests 0)
        endif()
        if(_batch)
            string(APPEND _batch ":")
        else()
            set(_first ${_suite})
        endif()
        string(APPEND _batch "${_suite}.*")
        math(EXPR _count "${_count} + 1")
    endforeach()
    file(WRITE ${_arg_OUTPUT} "${_script}")
endfunction()
