# What keeps a build cheap without changing what it produces: the compiler cache shared by every
# clone on the machine, and the fastest linker Debian ships.

# ccache hashes paths under the folder that holds both the source and the build tree as relative
# ones, and leaves the build folder's own path out of the hash (it only reaches the debug
# information): a clone in another folder then hits the cache of the last build. The test files
# keep absolute paths off their compile lines for the same reason (tests/support/SourceTree.h).
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(_base "${PROJECT_SOURCE_DIR}")
    cmake_path(IS_PREFIX _base "${PROJECT_BINARY_DIR}" NORMALIZE _inside)
    while(NOT _inside)
        cmake_path(GET _base PARENT_PATH _parent)
        if(_parent STREQUAL _base)
            break()
        endif()
        set(_base "${_parent}")
        cmake_path(IS_PREFIX _base "${PROJECT_BINARY_DIR}" NORMALIZE _inside)
    endwhile()
    set(_ccache_env CCACHE_NOHASHDIR=true)
    # The root as base folder would make the system's headers relative too: no gain, more risk.
    if(NOT _base STREQUAL "/")
        list(APPEND _ccache_env "CCACHE_BASEDIR=${_base}")
    endif()
    # The precompiled headers are cached too; their time macros are never used.
    list(APPEND _ccache_env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime")
    # A miss takes the headers from the compiler's own dependency file instead of running the
    # preprocessor a second time; a hit hashes each header once, not once a file.
    list(APPEND _ccache_env CCACHE_DEPEND=true CCACHE_INODECACHE=true)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;${_ccache_env};${CCACHE_PROGRAM}")
endif()

# mold links the test binaries and the programs several times faster than ld.bfd, also with the
# sanitizers; without it the toolchain's own linker does.
option(TEMBRA_FAST_LINKER "Link with mold where it is installed" ON)
if(TEMBRA_FAST_LINKER)
    find_program(MOLD_PROGRAM mold)
    if(MOLD_PROGRAM)
        add_link_options(-fuse-ld=mold)
    endif()
endif()

# Precompiled headers, one set per library and test binary: most of a file's compile time here
# goes to parsing the same headers (Qt's, GoogleTest's, the document's) again for every file. A
# target's set is what its own files include most: every header that at least a quarter of them
# names directly, with the standard headers and the platform's basic ones everybody reaches. The
# headers are named as the include path finds them (<dir/Header.h>), never by absolute path, so
# that the precompiled header and every file built on it stay cache hits in another clone.
option(TEMBRA_PCH "Precompile each target's most included headers" OFF)
# CMake marks a precompiled header as a system header, which would silence every warning in our
# own headers precompiled with it; they stay as strict as when each file includes them.
set(CMAKE_PCH_PROLOGUE "")
set(TEMBRA_PCH_MIN_SOURCES 4 CACHE STRING "Targets with fewer sources get no precompiled header")
set(_tembra_pch_always <algorithm> <array> <cstdint> <filesystem> <functional> <map> <memory>
    <optional> <string> <string_view> <utility> <vector>
    <platform/Types.h> <platform/Time.h> <platform/Ui.h> <platform/Sjis.h>)

#   tembra_precompile(<target> <sources>...)
function(tembra_precompile target)
    list(LENGTH ARGN _count)
    if(NOT TEMBRA_PCH OR _count LESS TEMBRA_PCH_MIN_SOURCES)
        return()
    endif()
    # How many of the sources name each header.
    set(_names "")
    foreach(_file IN LISTS ARGN)
        file(STRINGS "${_file}" _lines REGEX "^#include [<\"][^>\"]+[>\"]")
        list(REMOVE_DUPLICATES _lines)
        get_filename_component(_dir "${_file}" DIRECTORY)
        foreach(_line IN LISTS _lines)
            string(REGEX REPLACE "^#include ([<\"])([^>\"]+)[>\"].*" "\\1;\\2" _parts "${_line}")
            list(GET _parts 0 _kind)
            list(GET _parts 1 _name)
            if(_kind STREQUAL "\"")
                # A header beside the file is named from the folder the include path holds.
                if(EXISTS "${_dir}/${_name}")
                    cmake_path(ABSOLUTE_PATH _name BASE_DIRECTORY "${_dir}" NORMALIZE
                               OUTPUT_VARIABLE _full)
                    set(_name "")
                    foreach(_root IN ITEMS "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
                        cmake_path(IS_PREFIX _root "${_full}" NORMALIZE _under)
                        if(_under)
                            cmake_path(RELATIVE_PATH _full BASE_DIRECTORY "${_root}"
                                       OUTPUT_VARIABLE _name)
                            break()
                        endif()
                    endforeach()
                    if(NOT _name)
                        continue()
                    endif()
                endif()
            endif()
            string(MAKE_C_IDENTIFIER "${_name}" _key)
            if(NOT DEFINED _n_${_key})
                set(_n_${_key} 0)
                list(APPEND _names "${_name}")
            endif()
            math(EXPR _n_${_key} "${_n_${_key}} + 1")
        endforeach()
    endforeach()
    math(EXPR _least "(${_count} + 3) / 4")
    if(_least LESS 2)
        set(_least 2)
    endif()
    set(_headers ${_tembra_pch_always})
    foreach(_name IN LISTS _names)
        string(MAKE_C_IDENTIFIER "${_name}" _key)
        # Generated headers (ui_*.h, moc files) and a file of its own target's sources stay out.
        if(_n_${_key} GREATER_EQUAL _least AND NOT _name MATCHES "^(ui_|moc_)|\\.(cpp|moc)$")
            list(APPEND _headers "<${_name}>")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES _headers)
    target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# Unity builds: a target's sources are compiled in batches, each batch one file that includes
# them, so that the headers they share are parsed and their inline code is generated once a
# batch instead of once a file. A batch stays small enough that a change to one file rebuilds
# little. CMake's own unity files name their sources by absolute path, which would keep a clone
# in another folder from hitting the compiler cache; ours name them relative to the batch file.
# A source that must stay alone sets SKIP_UNITY_BUILD_INCLUSION.
set(TEMBRA_UNITY_BATCH 16 CACHE STRING "Sources per unity batch; 0 or 1 compiles each file alone")

#   tembra_unity(<target>)
# Batches the target's .cpp sources at the end of the folder's CMakeLists, after every source
# property the folder sets is known.
function(tembra_unity target)
    if(TEMBRA_UNITY_BATCH LESS 2)
        return()
    endif()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _tembra_unity_batches [[${target}]])")
endfunction()

function(_tembra_unity_batches target)
    get_target_property(_sources ${target} SOURCES)
    set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}.unity")
    # Sources with compile definitions of their own (tembra_test_defines) are batched with those
    # that have the same ones, and their batches carry them; the other sources' batches come
    # first, so that a new definition elsewhere leaves their batches as they were.
    string(MD5 _plain "")
    set(_groups ${_plain})
    set(_defines_${_plain} "")
    set(_members_${_plain} "")
    foreach(_source IN LISTS _sources)
        cmake_path(ABSOLUTE_PATH _source BASE_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE
                   OUTPUT_VARIABLE _full)
        get_source_file_property(_skip "${_source}" SKIP_UNITY_BUILD_INCLUSION)
        if(NOT _full MATCHES "\\.cpp$" OR _skip)
            continue()
        endif()
        get_source_file_property(_defines "${_source}" COMPILE_DEFINITIONS)
        if(NOT _defines)
            set(_defines "")
        endif()
        string(MD5 _group "${_defines}")
        if(NOT _group IN_LIST _groups)
            list(APPEND _groups ${_group})
            set(_defines_${_group} "${_defines}")
            set(_members_${_group} "")
        endif()
        cmake_path(RELATIVE_PATH _full BASE_DIRECTORY "${_dir}" OUTPUT_VARIABLE _relative)
        list(APPEND _members_${_group} "${_relative}")
        set_source_files_properties("${_source}" PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    set(_index 0)
    set(_batches "")
    foreach(_group IN LISTS _groups)
        set(_batch "")
        set(_count 0)
        list(LENGTH _members_${_group} _left)
        foreach(_relative IN LISTS _members_${_group})
            string(APPEND _batch "#include \"${_relative}\"\n")
            math(EXPR _count "${_count} + 1")
            math(EXPR _left "${_left} - 1")
            if(_count EQUAL TEMBRA_UNITY_BATCH OR _left EQUAL 0)
                set(_file "${_dir}/batch${_index}.cpp")
                _tembra_unity_write("${_file}" "${_batch}")
                if(_defines_${_group})
                    set_property(SOURCE "${_file}" PROPERTY COMPILE_DEFINITIONS
                                 "${_defines_${_group}}")
                endif()
                list(APPEND _batches "${_file}")
                math(EXPR _index "${_index} + 1")
                set(_batch "")
                set(_count 0)
            endif()
        endforeach()
    endforeach()
    target_sources(${target} PRIVATE ${_batches})
endfunction()

# Rewritten only when its content changes, so that configuring again rebuilds nothing.
function(_tembra_unity_write file content)
    set(_text "// Generated: one unity batch of the target's sources.\n${content}")
    if(EXISTS "${file}")
        file(READ "${file}" _old)
        if(_old STREQUAL _text)
            return()
        endif()
    endif()
    file(WRITE "${file}" "${_text}")
endfunction()
