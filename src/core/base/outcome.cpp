/*
 * Formats a number as "0x" and upper-case hex digits for error messages.
 */
#include "base/outcome.h"

#include <cstdio>

namespace varnholt {

std::string hexOffset(unsigned long long value) {
    // Sixteen digits for 64 bits, the prefix and the closing zero take 19 characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", value);
    return text;
}

} // namespace varnholt
