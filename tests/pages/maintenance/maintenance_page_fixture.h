#pragma once
// The maintenance page opened from the main window's page button against the simulated
// converter, and the texts and frames its tests expect.

#include <string>
#include <vector>

#include "pages/maintenance/maintenance_page.h"
#include "support/page_rig.h"

namespace qv::test {

using Lines = std::vector<std::string>;

inline const std::string kSetStarted = "Setting of maintenance was started";
inline const std::string kSetDone = "Setting of maintenance was completed ";
inline const std::string kReadStarted = "Reading of maintenance was started";
inline const std::string kReadDone = "Reading of maintenance was completed ";
inline const std::string kCountsRead = "00 03 01 42 00 02";
inline const std::string kTestBlockRead = "00 03 01 54 00 07";

using MaintenancePageTest = PageButtonTest<Form7, &MDIForm1::Command11>;

}  // namespace qv::test
