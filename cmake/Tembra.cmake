# One library per source folder: every .cpp directly in the folder belongs to it.
#   tembra_library(NAME <target> [QT] [DEPS <targets>...])
# A QT library exists only in a build with the GUI (TEMBRA_GUI); add its folder inside the GUI
# block of src/CMakeLists.txt.
# Every library's folder, files and the libraries it is built on, kept for the include-direction
# check (tembra_include_direction_check below).
function(tembra_record_layer name files)
    set(_deps "")
    foreach(_d IN LISTS ARGN)
        if(_d MATCHES "^tembra_")
            list(APPEND _deps ${_d})
        endif()
    endforeach()
    file(RELATIVE_PATH _folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REPLACE ";" "," _deps_csv "${_deps}")
    set_property(GLOBAL APPEND PROPERTY TEMBRA_LAYERS "${name}|${_folder}|${_deps_csv}")
    set_property(GLOBAL APPEND PROPERTY TEMBRA_LAYER_FILES ${files})
endfunction()

function(tembra_library)
    cmake_parse_arguments(A "QT" "NAME" "DEPS" ${ARGN})
    if(A_QT AND NOT TEMBRA_GUI)
        message(FATAL_ERROR "${A_NAME} is a Qt library, but this build has no GUI "
                            "(TEMBRA_GUI=OFF): add its folder inside the GUI block of "
                            "src/CMakeLists.txt")
    endif()
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB _hdr CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    tembra_record_layer(${A_NAME} "${_src};${_hdr}" ${A_DEPS})
    if(NOT _src)
        # A folder whose sources are still to come: headers only.
        add_library(${A_NAME} INTERFACE)
        target_include_directories(${A_NAME} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${A_NAME} INTERFACE ${A_DEPS})
        return()
    endif()
    add_library(${A_NAME} STATIC ${_src} ${_hdr})
    target_include_directories(${A_NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
    tembra_precompile(${A_NAME} ${_src})
    tembra_unity(${A_NAME})
    if(A_QT)
        set_target_properties(${A_NAME} PROPERTIES AUTOMOC ON)
    endif()
endfunction()

# A program (tembra, marquell):
#   tembra_program(NAME <target> SOURCES <files>... DEPS <targets>...)
# It is built into <build>/bin, beside the build folder's share/tembra (a link to data/), and
# installed into <prefix>/bin beside <prefix>/share/tembra: wherever it runs from, it finds its
# shipped files at ../share/tembra (Paths::InstalledDataDir).
function(tembra_program)
    cmake_parse_arguments(A "" "NAME" "SOURCES;DEPS" ${ARGN})
    add_executable(${A_NAME} ${A_SOURCES})
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS})
    set_target_properties(${A_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${TEMBRA_BUILD_BIN_DIR}")
    install(TARGETS ${A_NAME} RUNTIME DESTINATION "${TEMBRA_INSTALL_BIN_DIR}")
    set_property(GLOBAL APPEND PROPERTY TEMBRA_PROGRAMS ${A_NAME})
endfunction()

# One GoogleTest binary per library: every .cpp directly in the test folder.
#   tembra_test(NAME <binary> DEPS <targets>... [SHARDS <n>] [COST <seconds>]
#               [SEED_SLICES <n> SEEDED <gtest filter>])
# Tests read fixtures from the source tree and the shipped files from its data/ folder
# (tests/support/SourceTree.h), wherever the build folder lies. A binary whose run would hold the
# suite's critical path on a machine of two cores runs as SHARDS entries, each with every n-th of
# its tests (GoogleTest's own sharding: together they run every test once). A single property
# test can be longer than a shard should be: the tests SEEDED names run as SEED_SLICES entries
# <binary>_seeds_<i> of their own, each with the i-th run of their seeds (TEMBRA_PROPERTY_SLICE,
# tests/support/PropertySeeds.h), and the other entries leave them out. COST, the seconds the
# whole binary takes on one core, lets ctest start the longest entries first on a first run,
# before it has timed any.
function(tembra_test)
    cmake_parse_arguments(A "" "NAME;SHARDS;COST;SEED_SLICES;SEEDED" "DEPS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(NOT _src)
        return()
    endif()
    add_executable(${A_NAME} ${_src})
    target_include_directories(${A_NAME} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${A_NAME} PRIVATE ${A_DEPS} tembra_testsupport GTest::gtest GTest::gmock)
    tembra_precompile(${A_NAME} ${_src})
    tembra_unity(${A_NAME})
    set(_command $<TARGET_FILE:${A_NAME}>)
    set(_cost "${A_COST}")
    if(A_SEED_SLICES)
        if(NOT A_SEEDED)
            message(FATAL_ERROR "${A_NAME}: SEED_SLICES needs the tests it slices (SEEDED)")
        endif()
        if(_cost)
            # About half of such a binary's time is its seeded tests.
            math(EXPR _cost "${_cost} / 2")
        endif()
        math(EXPR _last "${A_SEED_SLICES} - 1")
        foreach(_slice RANGE ${_last})
            set(_name ${A_NAME}_seeds_${_slice})
            add_test(NAME ${_name} COMMAND ${_command} --gtest_filter=${A_SEEDED})
            set_tests_properties(${_name} PROPERTIES ENVIRONMENT
                "QT_QPA_PLATFORM=offscreen;TEMBRA_PROPERTY_SLICE=${_slice}/${A_SEED_SLICES}")
            if(_cost)
                math(EXPR _slice_cost "${_cost} / ${A_SEED_SLICES}")
                set_tests_properties(${_name} PROPERTIES COST ${_slice_cost})
            endif()
        endforeach()
        list(APPEND _command --gtest_filter=-${A_SEEDED})
    endif()
    tembra_add_sharded_test(NAME ${A_NAME} COMMAND ${_command} SHARDS "${A_SHARDS}" COST "${_cost}"
                            ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# A GoogleTest binary as one ctest entry, or as SHARDS entries <name>_0 … <name>_<n-1>.
#   tembra_add_sharded_test(NAME <name> COMMAND <command>... [SHARDS <n>] [COST <seconds>]
#                           [ENVIRONMENT <list>] [PROPERTIES <property> <value>...])
function(tembra_add_sharded_test)
    cmake_parse_arguments(A "" "NAME;SHARDS;COST" "COMMAND;ENVIRONMENT;PROPERTIES" ${ARGN})
    if(NOT A_SHARDS OR A_SHARDS LESS 2)
        add_test(NAME ${A_NAME} COMMAND ${A_COMMAND})
        set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "${A_ENVIRONMENT}" ${A_PROPERTIES})
        if(A_COST)
            set_tests_properties(${A_NAME} PROPERTIES COST ${A_COST})
        endif()
        return()
    endif()
    math(EXPR _last "${A_SHARDS} - 1")
    foreach(_shard RANGE ${_last})
        set(_name ${A_NAME}_${_shard})
        set(_environment ${A_ENVIRONMENT})
        list(APPEND _environment GTEST_TOTAL_SHARDS=${A_SHARDS} GTEST_SHARD_INDEX=${_shard})
        add_test(NAME ${_name} COMMAND ${A_COMMAND})
        set_tests_properties(${_name} PROPERTIES ENVIRONMENT "${_environment}" ${A_PROPERTIES})
        if(A_COST)
            math(EXPR _cost "${A_COST} / ${A_SHARDS}")
            set_tests_properties(${_name} PROPERTIES COST ${_cost})
        endif()
    endforeach()
endfunction()

# Absolute paths a few test files need (the programs they start, a bus of their own), named on
# those files' compile lines only (and their unity batches', which hold no other files): every
# other file's line stays free of absolute paths, so that a clone in another folder reuses the
# compiler cache.
#   tembra_test_defines(SOURCES <files>... DEFINES <NAME="value">...)
function(tembra_test_defines)
    cmake_parse_arguments(A "" "" "SOURCES;DEFINES" ${ARGN})
    set_property(SOURCE ${A_SOURCES} APPEND PROPERTY COMPILE_DEFINITIONS ${A_DEFINES})
endfunction()

# The includes of src/ run only downward: a library's files include headers of its own folder and
# of the libraries it is built on (its DEPS, followed through), never of a library above or beside
# it. The allowed folders come from the same DEPS the link uses, so the rule cannot drift from the
# build; an upward include fails the build with the file, the line and the library it reaches.
function(tembra_include_direction_check)
    get_property(_layers GLOBAL PROPERTY TEMBRA_LAYERS)
    get_property(_files GLOBAL PROPERTY TEMBRA_LAYER_FILES)
    set(_manifest "${CMAKE_BINARY_DIR}/include-direction.txt")
    string(REPLACE ";" "\n" _text "${_layers}")
    file(GENERATE OUTPUT "${_manifest}" CONTENT "${_text}\n")
    set(_stamp "${CMAKE_BINARY_DIR}/include-direction.stamp")
    add_custom_command(
        OUTPUT "${_stamp}"
        COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DMANIFEST=${_manifest}
                -DSTAMP=${_stamp} -P "${PROJECT_SOURCE_DIR}/cmake/IncludeDirection.cmake"
        DEPENDS ${_files} "${_manifest}" "${PROJECT_SOURCE_DIR}/cmake/IncludeDirection.cmake"
        COMMENT "Checking that the includes of src/ run only downward"
        VERBATIM)
    add_custom_target(include_direction ALL DEPENDS "${_stamp}")
endfunction()
