# Dialog templates are resource data: foo.cpp keeps its templates in foo.dlg.toml beside it and
# includes "<path>/foo.dlg.h" where they stand; scripts/dialog-resources writes that header at
# build time. varnica_dialog_resources(<target>) gives each source of the target that has such a
# file its header, in a folder of the target's own under the build tree (so two targets compiling
# one source never share a rule), on the target's include path and among its sources, so that
# Ninja writes it before the source compiles. A malformed file fails the build with a message
# naming the file, the dialog and the key.
# The generator reads TOML with the standard library's tomllib (Python 3.11 and later).
find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

function(varnica_dialog_resources target)
    get_target_property(_sources ${target} SOURCES)
    get_target_property(_source_dir ${target} SOURCE_DIR)
    set(_root ${CMAKE_CURRENT_BINARY_DIR}/${target}_dialogs)
    set(_headers)
    set(_folders)
    foreach(_source ${_sources})
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${_source_dir})
        if(NOT _path MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(_folder ${_path} DIRECTORY)
        list(APPEND _folders ${_folder})
        string(REGEX REPLACE "\\.cpp$" ".dlg.toml" _toml ${_path})
        if(NOT EXISTS ${_toml})
            continue()
        endif()
        file(RELATIVE_PATH _name ${CMAKE_SOURCE_DIR} ${_toml})
        string(REGEX REPLACE "\\.toml$" ".h" _header ${_root}/${_name})
        add_custom_command(OUTPUT ${_header}
                           COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/dialog-resources ${_toml}
                                   ${_header} --name ${_name}
                           DEPENDS ${CMAKE_SOURCE_DIR}/scripts/dialog-resources ${_toml}
                           COMMENT "Dialog templates of ${_name}"
                           VERBATIM)
        list(APPEND _headers ${_header})
    endforeach()
    # A resource file added later reconfigures the tree, as a new source does.
    list(REMOVE_DUPLICATES _folders)
    foreach(_folder ${_folders})
        file(GLOB _ignored CONFIGURE_DEPENDS ${_folder}/*.dlg.toml)
    endforeach()
    # A header whose resource file is gone goes too, so that no include still finds it.
    file(GLOB_RECURSE _written ${_root}/*.dlg.h)
    foreach(_old ${_written})
        if(NOT _old IN_LIST _headers)
            file(REMOVE ${_old})
        endif()
    endforeach()
    if(_headers)
        target_sources(${target} PRIVATE ${_headers})
        target_include_directories(${target} PRIVATE ${_root})
    endif()
endfunction()
