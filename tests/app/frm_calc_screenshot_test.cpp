#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

#include "pages/process/frm_calc.h"
#include "qt_app.h"
#include "renderer.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "sim_context.h"

namespace qv {
namespace {

// Pictures of the calculator with a computed result, for a person to look at.
struct Shot {
    const char* file;
    bool english;
    std::int16_t unitFlag;
    const char* edition;
    const char* outerDiameter;
    const char* wallThickness;
};

class FrmCalcScreenshot : public ::testing::TestWithParam<Shot> {};

TEST_P(FrmCalcScreenshot, DrawsTheCalculatorWithAResult) {
    const Shot& shot = GetParam();
    sim::SimContext sim;
    Context& cx = sim.ctx;
    cx.app.gLangFlag = shot.english ? -1 : 0;
    cx.app.gLangOffset = shot.english ? 5000 : 0;
    cx.app.gUnitFlag = shot.unitFlag;
    cx.app.gEdition = shot.edition;
    cx.app.gFontName = cx.Text(kFontNameText);

    qt::Renderer renderer(cx.windows);
    frmCalc& calc = cx.forms.Get<frmCalc>();
    calc.Show();
    ASSERT_TRUE(calc.OUTER_DIAMETERText.UserReplaceText(shot.outerDiameter));
    ASSERT_TRUE(calc.WALL_THICKNESSText.UserReplaceText(shot.wallThickness));
    ASSERT_TRUE(calc.LINING_MATERIALCombo.UserChoose(3));
    ASSERT_TRUE(calc.LINING_THICKNESSText.UserReplaceText(shot.wallThickness));
    ASSERT_TRUE(calc.SENSOR_TYPECombo.UserChoose(2));
    ASSERT_TRUE(calc.ExecuteCalc.UserClick());
    ASSERT_FALSE(calc.txtResult2Text.Text().empty());
    QCoreApplication::processEvents();

    const QString png = test::ScreenshotPath(shot.file);
    ASSERT_TRUE(qt::SaveScreenshot(renderer, calc, png));
    EXPECT_EQ(QPixmap(png).isNull(), false);
}

INSTANTIATE_TEST_SUITE_P(Languages, FrmCalcScreenshot,
                         ::testing::Values(Shot{"frm_calc_ja.png", false, 0, "R713", "114.3", "4.5"},
                                           Shot{"frm_calc_en.png", true, 1, "R502", "4.5", "0.18"}),
                         [](const ::testing::TestParamInfo<Shot>& p) { return p.param.english ? "English" : "Japanese"; });

}  // namespace
}  // namespace qv
