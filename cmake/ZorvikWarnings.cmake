# One place for the compiler settings every target of ours shares.
add_library(zorvik_warnings INTERFACE)
target_compile_options(zorvik_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${ZORVIK_WERROR}>:-Werror>)
target_compile_definitions(zorvik_warnings INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    QT_NO_KEYWORDS)
if(ZORVIK_SANITIZE)
    target_compile_options(zorvik_warnings INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
    target_link_options(zorvik_warnings INTERFACE -fsanitize=address,undefined)
endif()
