# Turns Doxygen's help project QHP into the Qt help file QCH. Doxygen names each keyword by its
# page anchor ("Vanechart::Plotvane::Image_a20b8..."); the editor's context help asks by the
# plain qualified name ("Vanechart::Plotvane::Image"), as Qt's own help files give it, so the
# anchors are dropped from the names first.
file(READ "${QHP}" project)
string(REGEX REPLACE " id=\"([^\"]*)_(a[0-9a-f]+)?\"" " id=\"\\1\"" project "${project}")
file(WRITE "${QHP}" "${project}")
execute_process(COMMAND "${QHELPGENERATOR}" "${QHP}" -o "${QCH}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${QHELPGENERATOR} ended with ${status}")
endif()
