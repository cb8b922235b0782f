# One place for the compiler settings every target of ours shares.
add_library(zorvik_warnings INTERFACE)
target_compile_options(zorvik_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    $<$<BOOL:${ZORVIK_WERROR}>:-Werror>
    # GCC 12 reports these inside inlined standard-library code at -O2 where nothing is out of bounds; keep them
    # visible, but do not let them fail a build.
    "$<$<CXX_COMPILER_ID:GNU>:-Wno-error=array-bounds;-Wno-error=restrict;-Wno-error=stringop-overflow;-Wno-error=stringop-overread>")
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
