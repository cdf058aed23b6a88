#pragma once
// The verification report's defaults, kept in the tool settings file's [VERIFICATION] section.

#include <cstdint>
#include <string>

namespace qv {

struct VerificationIni {
    std::string gVerDefDir;        // folder of the report workbooks
    std::string gVerDefFileXls;    // workbook name with ".xls"
    std::int16_t gVerDefVerNo = 0; // the data kind made last
    std::int16_t gVerLogoFlg = 0;  // template choice
};

}  // namespace qv
