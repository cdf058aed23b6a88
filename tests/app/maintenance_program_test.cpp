// The maintenance page as the program runs it: in real time against convsim over a
// pseudo-terminal, driven through the Qt widgets.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include "app_rig.h"
#include "control_widgets.h"
#include "pages/maintenance/maintenance_page.h"

namespace qv {
namespace {

using MaintenanceProgram = test::EnglishProgramTest;

TEST_F(MaintenanceProgram, CalibratesAndReleasesOnTheSimulatedConverter)
{
    MDIForm1& main = *mainWindow;
    const auto click = [this](const ui::Control& control) {
        QTest::mouseClick(program.renderer.WidgetOf(control), Qt::LeftButton);
    };

    click(main.Command11);
    Form7& page = *ctx.forms.IfLoaded<Form7>();
    ASSERT_TRUE(page.Visible());
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    click(page.ReadParameter);
    auto* count = dynamic_cast<qt::SpinBoxWidget*>(program.renderer.WidgetOf(page.ADJUSTMENText));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Edit()->text(), "3120");
    QTest::keyClick(count, Qt::Key_Up);  // one count up, as the arrow does
    click(page.SetParameter);
    EXPECT_EQ(Status(), "Setting of maintenance was completed ");
    EXPECT_EQ(count->Edit()->text(), "3121");  // read back from the converter
    EXPECT_EQ(ctx.maintenance.Count4mAText, "3121");

    click(page.ReleaseParameter);
    EXPECT_EQ(Status(), "Test mode cancellation was completed ");
    EXPECT_TRUE(ctx.script.Shown().empty());
    EXPECT_EQ(ctx.app.gBusy, 0);
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace qv
