#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>

#include "app_rig.h"
#include "desktop/ras_status.h"
#include "link/system_lists.h"
#include "pages/alarm/ras_page.h"
#include "pages/system/system_page.h"

namespace qv::qt {
namespace {

// The system page and the alarm-status page inside the main window after a read from the
// simulated converter, in each language; the pictures are kept under build/screenshots for a
// look. The alarm bits are drawn in a real grid.
TEST(SystemPagesPicture, JapaneseAndEnglish)
{
    for (const test::Language& each : test::kLanguages) {
        test::DrawnTool tool(each);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        tool.sim.behaviours.live->alarms = 0x8002;  // E1:DEVICE ERROR 1 and E4:RANGE OVER
        MDIForm1& main = tool.ShowMainWindow();

        ASSERT_TRUE(main.Command6.UserClick());
        Form6& system = *ctx.forms.IfLoaded<Form6>();
        ASSERT_TRUE(system.chkCheck.UserClick());
        ASSERT_TRUE(system.ReadParameter.UserClick());
        QCoreApplication::processEvents();
        const auto* language = qobject_cast<QComboBox*>(renderer.WidgetOf(system.LANGUAGECombo));
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(language->currentText().toStdString(),
                  ctx.Text(ConverterLanguageTextIds.at(static_cast<std::size_t>(ctx.app.gConvLang))));
        const auto* type = qobject_cast<QLineEdit*>(renderer.WidgetOf(system.txtType));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->text().toStdString(), system.txtType.Text());
        EXPECT_FALSE(system.txtType.Text().empty());
        EXPECT_TRUE(tool.Picture(main, "system_page"));

        ASSERT_TRUE(main.Command10.UserClick());
        Form8& ras = *ctx.forms.IfLoaded<Form8>();
        ASSERT_TRUE(ras.RASReadParameter.UserClick());
        QCoreApplication::processEvents();
        EXPECT_FALSE(renderer.WidgetOf(system.txtType)->isVisible());
        const auto* grid = qobject_cast<QTableWidget*>(renderer.WidgetOf(ras.MSFlexGrid1));
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->rowCount(), 17);
        ASSERT_EQ(grid->columnCount(), 2);
        EXPECT_EQ(grid->item(1, 0)->text().toStdString(), "1");
        EXPECT_EQ(grid->item(2, 0)->text().toStdString(), "0");
        EXPECT_EQ(grid->item(15, 0)->text().toStdString(), "1");
        EXPECT_EQ(grid->item(1, 1)->text().toStdString(), ctx.Text(ErrorBitTextIds[0]));
        EXPECT_TRUE(tool.Picture(main, "ras_page"));
    }
}

}  // namespace
}  // namespace qv::qt
