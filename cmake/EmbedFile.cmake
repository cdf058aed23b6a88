# Script mode: writes OUT, a C++ file that holds the bytes of IN as qv::resources::SYMBOL.
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(([^,]*,){24})" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}"
"#include <string_view>\n"
"namespace qv::resources {\n"
"static const char ${SYMBOL}_data[] = {${bytes} '\\0'};\n"
"extern const std::string_view ${SYMBOL};\n"
"const std::string_view ${SYMBOL}(${SYMBOL}_data, ${size});\n"
"}\n")
