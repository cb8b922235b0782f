# Runs qmllint over every QML file of ui/ against the built Zorvik modules and fails on any warning.
# Inputs: QMLLINT, SOURCE_DIR (the ui folder), BUILD_UI_DIR (the build's ui folder, holding Zorvik/), QT_QML_DIR.
file(GLOB_RECURSE qml_files LIST_DIRECTORIES false "${SOURCE_DIR}/*.qml")
list(SORT qml_files)
file(GLOB resources "${BUILD_UI_DIR}/.rcc/*.qrc")
set(resource_args "")
foreach(resource IN LISTS resources)
    list(APPEND resource_args --resource "${resource}")
endforeach()
execute_process(
    COMMAND "${QMLLINT}" --bare -I "${BUILD_UI_DIR}" -I "${QT_QML_DIR}" ${resource_args} ${qml_files}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
message("${output}")
# Some warnings leave the exit status at 0; the text is the test.
if(NOT result EQUAL 0 OR output MATCHES "Warning:")
    message(FATAL_ERROR "qmllint reported warnings (exit status ${result})")
endif()
