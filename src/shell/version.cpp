/*
 * Builds the version caption from the build's three version numbers and picks the letter after it
 * from the interface-language flag.
 */
#include "shell/version.h"

#include "state/app_state.h"

namespace qv {

std::string VersionText(std::string_view letter)
{
    return "Version " + std::to_string(QV_VERSION_MAJOR) + "." + std::to_string(QV_VERSION_MINOR) + "." +
           std::to_string(QV_VERSION_PATCH) + std::string(letter);
}

std::string_view LanguageLetter(const AppState& app) { return app.gLangFlag != 0 ? "E" : "J"; }

}  // namespace qv
