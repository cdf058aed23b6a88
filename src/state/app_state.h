#pragma once
// Application-wide state read by nearly every window. Flags are -1 for true and 0 for false;
// every test treats a nonzero value as true.

#include <cstdint>
#include <string>

namespace qv {

struct AppState {
    std::int16_t gLangOffset = 0;  // 0 Japanese texts, 5000 English
    std::int16_t gLangFlag = 0;    // user-interface language: 0 Japanese, else English
    std::int16_t gUnitFlag = 0;    // 0 metric, else inch
    std::int16_t gConvLang = 0;    // converter display language: 0 English .. 4 Spanish
    std::string gEdition;          // "R502", "R713" or "R924"
    std::string gUserInfo;         // "Standard" or "Fixmode" (service mode)
    std::string gIniPath;          // full path of the tool settings file in use
    std::int16_t gBusy = 0;        // the user interface is locked for a transaction
    std::int16_t gAppAlive = 0;    // the main window exists
    std::string gFontName;         // interface font (text 1)
    std::int16_t gSvcChoice = 0;   // service-mode chooser: 0 waiting, 1 download done, 2 go on
    std::int32_t gUserLcid = 0;    // the user's locale identifier
    std::int16_t gMaintEnd = 0;    // 1 once the firmware tool's window has unloaded
};

}  // namespace qv
