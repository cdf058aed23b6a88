#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "shell/port_settings_dialog.h"
#include "qt_app.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"

namespace qv::qt {
namespace {

// The dialog as the Communication menu opens it, in each language, with a station on an RS485
// line; the pictures are kept under build/screenshots for a look.
TEST(PortSettingsPicture, JapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* file;
        const char* title;
        const char* parity;
        const char* setting;
    };
    for (const Case c : {Case{0, "port_settings_ja.png", "通信設定", "偶数", "設定"},
                         Case{5000, "port_settings_en.png", "Set up for Serial Communication", "EVEN", "Setting"}}) {
        sim::SimContext o;
        Context& ctx = o.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.link.state.gPort = "2";
        ctx.link.state.gTransMethod = "RS485";
        ctx.link.state.gStationNo = "07";
        ctx.link.state.gSpeed = "19200";
        ctx.link.state.gParity = "E";
        ctx.link.state.gStopBit = "1";
        ctx.link.state.gRetryNo = 3;
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        ASSERT_TRUE(main.ComPort.UserClick());
        FrmCSet* dialog = ctx.forms.IfLoaded<FrmCSet>();
        ASSERT_NE(dialog, nullptr);
        QCoreApplication::processEvents();

        QWidget* window = renderer.WindowOf(*dialog);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), c.title);
        auto* parity = qobject_cast<QComboBox*>(renderer.WidgetOf(dialog->Parity));
        ASSERT_NE(parity, nullptr);
        EXPECT_EQ(parity->currentText(), c.parity);
        auto* station = qobject_cast<QLineEdit*>(renderer.WidgetOf(dialog->StaitionNo));
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(station->text(), "07");
        EXPECT_TRUE(station->isEnabled());
        EXPECT_EQ(renderer.WidgetOf(dialog->Command1)->property("text").toString(), c.setting);

        const QString png = test::ScreenshotPath(c.file);
        ASSERT_TRUE(SaveScreenshot(renderer, *dialog, png));
        EXPECT_FALSE(QPixmap(png).isNull());
    }
}

}  // namespace
}  // namespace qv::qt
