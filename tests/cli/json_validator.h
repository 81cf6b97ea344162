#pragma once
// A strict JSON check for tests: one value (RFC 8259) in valid UTF-8, nothing after it
// but white space.

#include <string>
#include <string_view>

namespace solvendix::testing {

// Empty when `text` is valid JSON, else what is wrong and where.
std::string jsonFault(std::string_view text);

}  // namespace solvendix::testing
