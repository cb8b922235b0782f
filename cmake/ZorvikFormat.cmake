# `cmake --build build --target format` runs clang-format over our sources.
find_program(CLANG_FORMAT_EXE NAMES clang-format clang-format-14)
if(CLANG_FORMAT_EXE)
    file(GLOB_RECURSE zorvik_format_files CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/src/*.cpp
        ${PROJECT_SOURCE_DIR}/tests/*.h ${PROJECT_SOURCE_DIR}/tests/*.cpp
        ${PROJECT_SOURCE_DIR}/setup/*.cpp)
    add_custom_target(format COMMAND ${CLANG_FORMAT_EXE} -i ${zorvik_format_files} VERBATIM)
endif()
