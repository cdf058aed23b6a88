#pragma once
// Whether two paths name one file, however they are spelled.

#include <string>

namespace qv::platform {

// True when both paths lead to the same file: one file-system object when both exist (links
// and every spelling included), otherwise the same path once ".", ".." and links are resolved.
bool SameFile(const std::string& a, const std::string& b);

}  // namespace qv::platform
