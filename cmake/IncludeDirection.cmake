# Run by the build (tembra_include_direction_check in cmake/Tembra.cmake):
#   cmake -DSOURCE_DIR=<source> -DMANIFEST=<file> -DSTAMP=<file> -P IncludeDirection.cmake
# MANIFEST holds a line per library, "name|folder|dep,dep,...". A quoted include "a/b/C.h" names
# the folder src/a/b; when that folder is a library's, it must be the including file's own
# library or one it is built on, followed through every DEPS. Includes of files outside the
# libraries' folders (tests, generated files, the standard and Qt headers) are not checked.
#
# A sealed library is reached from the folders above it only through its seam: the files listed
# beside it. The process engine is the document's only through the chart it is given (the room
# document/process, which makes and holds it) and the document's one file that asks it and hands
# it out, so any other file of the document or its rooms that takes an engine header would be a
# second way in.
cmake_minimum_required(VERSION 3.25)
# "sealed folder|folder it is sealed from|the seam's files, relative to src"
set(_seals
    "src/engine|src/document|document/process/DocProcessChart.h,document/process/DocProcessChart.cpp,document/DocProcessEngine.cpp"
)
file(STRINGS "${MANIFEST}" _lines)
set(_names "")
foreach(_line IN LISTS _lines)
    string(REPLACE "|" ";" _parts "${_line}")
    list(GET _parts 0 _name)
    list(GET _parts 1 _folder)
    list(LENGTH _parts _n)
    set(_deps "")
    if(_n GREATER 2)
        list(GET _parts 2 _deps_csv)
        string(REPLACE "," ";" _deps "${_deps_csv}")
    endif()
    list(APPEND _names ${_name})
    set(_folder_of_${_name} "${_folder}")
    set(_deps_of_${_name} "${_deps}")
    set(_lib_of_${_folder} "${_name}")
endforeach()

# The folders a library may include: its own and those of everything below it.
foreach(_name IN LISTS _names)
    set(_seen "")
    set(_todo ${_deps_of_${_name}})
    list(LENGTH _todo _left)
    while(_left GREATER 0)
        list(POP_FRONT _todo _d)
        if(NOT _d IN_LIST _seen AND DEFINED _folder_of_${_d})
            list(APPEND _seen ${_d})
            list(APPEND _todo ${_deps_of_${_d}})
        endif()
        list(LENGTH _todo _left)
    endwhile()
    set(_allowed_${_name} "${_folder_of_${_name}}")
    foreach(_d IN LISTS _seen)
        list(APPEND _allowed_${_name} "${_folder_of_${_d}}")
    endforeach()
endforeach()

set(_faults "")
foreach(_name IN LISTS _names)
    set(_folder "${_folder_of_${_name}}")
    file(GLOB _files "${SOURCE_DIR}/${_folder}/*.cpp" "${SOURCE_DIR}/${_folder}/*.h")
    foreach(_file IN LISTS _files)
        file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(_inc IN LISTS _includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" _path "${_inc}")
            get_filename_component(_dir "src/${_path}" DIRECTORY)
            if(NOT DEFINED _lib_of_${_dir})
                continue()
            endif()
            file(RELATIVE_PATH _rel "${SOURCE_DIR}" "${_file}")
            if(NOT _dir IN_LIST _allowed_${_name})
                string(APPEND _faults
                       "  ${_rel} (${_name}) includes \"${_path}\" of ${_lib_of_${_dir}}\n")
                continue()
            endif()
            foreach(_seal IN LISTS _seals)
                string(REPLACE "|" ";" _sp "${_seal}")
                list(GET _sp 0 _sealed)
                list(GET _sp 1 _from)
                list(GET _sp 2 _seam_csv)
                string(REPLACE "," ";" _seam "${_seam_csv}")
                string(FIND "${_rel}" "${_from}/" _under)
                string(REGEX REPLACE "^src/" "" _own "${_rel}")
                if(_dir STREQUAL _sealed AND _under EQUAL 0 AND NOT _own IN_LIST _seam)
                    string(APPEND _faults "  ${_rel} (${_name}) includes \"${_path}\" of "
                                          "${_lib_of_${_dir}}, which it reaches only through "
                                          "${_seam_csv}\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(_faults)
    message(FATAL_ERROR "Includes that run upward or sideways: a library may include only its own "
                        "headers and those of the libraries it is built on (its DEPS), and a sealed "
                        "library only through its seam.\n${_faults}")
endif()
file(TOUCH "${STAMP}")
