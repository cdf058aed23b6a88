#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>

#include "desktop/ras_status.h"
#include "link/system_lists.h"
#include "pages/alarm/ras_page.h"
#include "pages/system/system_page.h"
#include "qt_app.h"
#include "renderer.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv::qt {
namespace {

// The system page and the alarm-status page inside the main window after a read from the
// simulated converter, in each language; the pictures are kept under build/screenshots for a
// look. The alarm bits are drawn in a real grid.
TEST(SystemPagesPicture, JapaneseAndEnglish)
{
    for (const std::int16_t langOffset : {0, 5000}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = langOffset;
        ctx.app.gLangFlag = langOffset == 0 ? 0 : 1;
        ctx.app.gFontName = ctx.Text(kFontNameText);
        sim.behaviours.live->alarms = 0x8002;  // E1:DEVICE ERROR 1 and E4:RANGE OVER
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        const auto shot = [&](const std::string& name) {
            QCoreApplication::processEvents();
            const QString png = test::ScreenshotPath((name + (langOffset == 0 ? "_ja" : "_en") + ".png").c_str());
            ASSERT_TRUE(SaveScreenshot(renderer, main, png));
            EXPECT_FALSE(QPixmap(png).isNull());
        };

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
        shot("system_page");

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
        shot("ras_page");
    }
}

}  // namespace
}  // namespace qv::qt
