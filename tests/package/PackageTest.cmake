# Installs BUILD_DIR into PREFIX and builds CONSUMER and each of EXAMPLE_NAMES (|-separated folders
# of EXAMPLES) against PREFIX only, then runs the consumer. When the QML module is built,
# QML_CONSUMER imports it from QML_DIR below PREFIX, and an install with the configured
# INSTALL_PREFIX puts none of its files outside that prefix.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        string(REPLACE ";" " " line "${ARGN}")
        message(FATAL_ERROR "${line}\nended with ${status}:\n${out}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}" "${WORK}")
run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

# Nothing of the source or build tree may be seen by the hosts: only the prefix and Qt.
set(configure -G "${GENERATOR}" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_PREFIX_PATH=${PREFIX}
    -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS}")
if(LAUNCHER)
    list(APPEND configure -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()

run(${CMAKE_COMMAND} -S "${CONSUMER}" -B "${WORK}/consumer" ${configure})
run(${CMAKE_COMMAND} --build "${WORK}/consumer")
run("${WORK}/consumer/plotvane-consumer" "${WORK}/consumer.png")
if(NOT EXISTS "${WORK}/consumer.png")
    message(FATAL_ERROR "the consumer wrote no picture")
endif()

# The installed command runs from the prefix alone and finds its print module there (no printer
# of that name, so nothing is printed).
run("${PREFIX}/bin/plotvane" render "${EXAMPLES}/sample.pvd" -o "${WORK}/command.png")
if(NOT EXISTS "${WORK}/command.png")
    message(FATAL_ERROR "the installed command wrote no picture")
endif()
execute_process(COMMAND "${PREFIX}/bin/plotvane" print "${EXAMPLES}/sample.pvd"
    --printer "No such printer" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 1 OR out MATCHES "print module")
    message(FATAL_ERROR "the installed print module did not run (${status}):\n${out}")
endif()

string(REPLACE "|" ";" names "${EXAMPLE_NAMES}")
foreach(name IN LISTS names)
    run(${CMAKE_COMMAND} -S "${EXAMPLES}/${name}" -B "${WORK}/${name}" ${configure})
    run(${CMAKE_COMMAND} --build "${WORK}/${name}")
endforeach()

# A module installed into a folder named outright, outside any prefix, is the packager's choice.
if(QML_CONSUMER AND NOT IS_ABSOLUTE "${QML_DIR}")
    set(qml_path "${PREFIX}/${QML_DIR}")
    if(NOT EXISTS "${qml_path}/Vanechart/qmldir")
        message(FATAL_ERROR "the QML module is not in ${qml_path}")
    endif()
    run(${CMAKE_COMMAND} -S "${QML_CONSUMER}" -B "${WORK}/qmlconsumer" ${configure})
    run(${CMAKE_COMMAND} --build "${WORK}/qmlconsumer")
    run(${CMAKE_COMMAND} -E env "QML_IMPORT_PATH=${qml_path}"
        "${WORK}/qmlconsumer/plotvane-qmlconsumer")

    # The module's part of the install, staged below DESTDIR with the prefix the tree was
    # configured with (by default the one shared with the system's Qt).
    set(staged "${WORK}/staged")
    run(${CMAKE_COMMAND} -E env "DESTDIR=${staged}"
        ${CMAKE_COMMAND} -P "${BUILD_DIR}/quick/cmake_install.cmake")
    file(GLOB_RECURSE files "${staged}/*")
    if(NOT files)
        message(FATAL_ERROR "the QML module's install wrote nothing")
    endif()
    foreach(file IN LISTS files)
        string(FIND "${file}" "${staged}${INSTALL_PREFIX}/" at)
        if(NOT at EQUAL 0)
            message(FATAL_ERROR "the QML module installs outside ${INSTALL_PREFIX}: ${file}")
        endif()
    endforeach()
endif()
