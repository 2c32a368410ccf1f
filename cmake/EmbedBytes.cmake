# Writes a C++ source holding the bytes of a file as an array, so the program
# carries the file inside it (run at build time, see platform/20_sdl.cmake):
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE -DNAMESPACE=NS -DSYMBOL=NAME -P EmbedBytes.cmake
# The source defines NS::NAME (const unsigned char[]) and NS::NAMESize.
file(READ "${INPUT}" _hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
string(REGEX REPLACE "((0x..,){24})" "\\1\n" _bytes "${_bytes}")
get_filename_component(_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.part"
"// The bytes of ${_name}, written by cmake/EmbedBytes.cmake at build time.
#include <cstddef>

namespace ${NAMESPACE} {

extern const unsigned char ${SYMBOL}[];
extern const std::size_t ${SYMBOL}Size;

alignas(16) const unsigned char ${SYMBOL}[] = {
${_bytes}
};
const std::size_t ${SYMBOL}Size = sizeof ${SYMBOL};

} // namespace ${NAMESPACE}
")
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
