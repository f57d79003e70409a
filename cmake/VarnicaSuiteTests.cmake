# varnica_add_suite_tests(<target> [TEST_FILTER <negative gtest filter>] [PROPERTIES <prop> <value>...]):
# registers one CTest entry per group of GoogleTest suites of <target> (about a hundred tests,
# see varnica_list_suites.cmake), named "<first Suite> +<more suites> (<target>)", which runs
# the group's tests in one process (cmake/run-suite). Under the sanitizers a process costs much
# more to start than most tests take to run, so the sanitized builds start one per group instead
# of one per test. A test still passes or fails as it would in a process of its own: run-suite
# runs the tests that did not pass in the group's process again, each alone, and names those
# that fail. The executable is asked for its suites when ctest starts (as
# gtest_discover_tests does with PRE_TEST), and again only after it is rebuilt.
set(VARNICA_SUITE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/varnica_list_suites.cmake)

function(varnica_add_suite_tests target)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "" "TEST_FILTER" "PROPERTIES")
    set(_base ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites)
    set(_exe $<TARGET_FILE:${target}>)
    string(CONCAT _content
        "if(EXISTS [==[${_exe}]==])\n"
        "  if(NOT EXISTS [==[${_base}_tests.cmake]==] OR\n"
        "     NOT [==[${_base}_tests.cmake]==] IS_NEWER_THAN [==[${_exe}]==] OR\n"
        "     NOT [==[${_base}_tests.cmake]==] IS_NEWER_THAN [==[${VARNICA_SUITE_SCRIPT}]==] OR\n"
        "     NOT [==[${_base}_tests.cmake]==] IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
        "    include([==[${VARNICA_SUITE_SCRIPT}]==])\n"
        "    varnica_list_suites(TARGET [==[${target}]==] EXECUTABLE [==[${_exe}]==]\n"
        "                        WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
        "                        TEST_FILTER [==[${_arg_TEST_FILTER}]==]\n"
        "                        PROPERTIES [==[${_arg_PROPERTIES}]==]\n"
        "                        OUTPUT [==[${_base}_tests.cmake]==])\n"
        "  endif()\n"
        "  include([==[${_base}_tests.cmake]==])\n"
        "else()\n"
        "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    file(GENERATE OUTPUT ${_base}_include.cmake CONTENT "${_content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_base}_include.cmake)
endfunction()
