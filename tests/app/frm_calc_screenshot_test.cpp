/*
 * Draws the calculator with a computed result in each language and saves its picture. Each case
 * sets the unit flag and edition, types the diameter and wall thickness, picks the lining and
 * sensor by index and calculates. It requires a non-empty result before the picture is saved.
 */
#include <gtest/gtest.h>

#include "app_rig.h"
#include "pages/process/frm_calc.h"

namespace qv {
namespace {

// Pictures of the calculator with a computed result, for a person to look at.
struct Shot {
    test::Language language;
    std::int16_t unitFlag;
    const char* edition;
    const char* outerDiameter;
    const char* wallThickness;
};

class FrmCalcScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(FrmCalcScreenshot, DrawsTheCalculatorWithAResult) {
    const Shot& shot = GetParam();
    test::DrawnTool tool(shot.language);
    Context& cx = tool.ctx;
    // The unit flag and edition are set before the form is fetched and shown.
    cx.app.gUnitFlag = shot.unitFlag;
    cx.app.gEdition = shot.edition;

    frmCalc& calc = cx.forms.Get<frmCalc>();
    calc.Show();
    ASSERT_TRUE(calc.OUTER_DIAMETERText.UserReplaceText(shot.outerDiameter));
    ASSERT_TRUE(calc.WALL_THICKNESSText.UserReplaceText(shot.wallThickness));
    ASSERT_TRUE(calc.LINING_MATERIALCombo.UserChoose(3));
    // The lining thickness reuses the case's wall thickness.
    ASSERT_TRUE(calc.LINING_THICKNESSText.UserReplaceText(shot.wallThickness));
    ASSERT_TRUE(calc.SENSOR_TYPECombo.UserChoose(2));
    ASSERT_TRUE(calc.ExecuteCalc.UserClick());
    ASSERT_FALSE(calc.txtResult2Text.Text().empty());

    ASSERT_TRUE(tool.Picture(calc, "frm_calc"));
}

INSTANTIATE_TEST_SUITE_P(Languages, FrmCalcScreenshot,
                         ::testing::Values(Shot{test::kJapanese, 0, "R713", "114.3", "4.5"},
                                           Shot{test::kEnglish, 1, "R502", "4.5", "0.18"}),
                         [](const ::testing::TestParamInfo<Shot>& p) {
                             // A nonzero language flag names the case English, and zero names it
                             // Japanese.
                             return p.param.language.flag != 0 ? "English" : "Japanese";
                         });

}  // namespace
}  // namespace qv
