# Unity batches for test programs. Test files keep their helpers file-local under names other
# files of the same program use too, so the batches are not CMake's file order but the groups
# scripts/unity-groups makes: files that share no namespace-scope name; a file it cannot read
# with confidence compiles alone. An edit of a test file reconfigures the tree, so that its new
# helpers are grouped before they are compiled.
# cmake/test-unity-alone.txt lists the files that clash through names of system headers.
set(VARNICA_TEST_UNITY_BATCH_SIZE 8 CACHE STRING "Most test files in one unity batch")
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/test-unity-alone.txt _alone_lines REGEX "^[^#]")
set(VARNICA_TEST_UNITY_ALONE)
foreach(_line ${_alone_lines})
    string(REGEX MATCH "^[^ ]+" _file "${_line}")
    list(APPEND VARNICA_TEST_UNITY_ALONE --solo ${_file})
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/test-unity-alone.txt ${CMAKE_SOURCE_DIR}/scripts/unity-groups)

function(varnica_test_unity target)
    set(_sources)
    foreach(_source ${ARGN})
        get_filename_component(_path ${_source} ABSOLUTE)
        list(APPEND _sources ${_path})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_sources})
    execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/unity-groups
                            --size ${VARNICA_TEST_UNITY_BATCH_SIZE} ${VARNICA_TEST_UNITY_ALONE}
                            --cache ${CMAKE_BINARY_DIR}/unity-groups.json ${_sources}
                    OUTPUT_VARIABLE _groups ERROR_VARIABLE _alone RESULT_VARIABLE _result)
    if(NOT _result EQUAL 0)
        message(FATAL_ERROR "scripts/unity-groups failed for ${target}:\n${_alone}")
    endif()
    if(_alone)
        message(STATUS "${target}: ${_alone}")
    endif()
    string(REPLACE "\n" ";" _lines "${_groups}")
    foreach(_line ${_lines})
        if(_line MATCHES "^([0-9]+) (.+)$")
            set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP ${target}_${CMAKE_MATCH_1})
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
