#pragma once
// The tool's version as its windows show it.

#include <string>
#include <string_view>

namespace qv {

struct AppState;

// "Version 3.0.0" and `letter`: the version numbers the build sets, in plain decimal.
std::string VersionText(std::string_view letter);

// The letters after the version: the R502 edition's, and the interface language's for the
// other editions ("E" English, "J" Japanese).
inline constexpr std::string_view kR502Letter = "D";
std::string_view LanguageLetter(const AppState& app);

}  // namespace qv
