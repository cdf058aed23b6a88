/*
 * Opens the serial port settings dialog from the main window in Japanese and English, with the
 * link state seeded for a station on an RS485 line, and checks each language's title, parity text,
 * station entry and button caption before saving a picture of it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "app_rig.h"
#include "shell/main_window.h"
#include "shell/port_settings_dialog.h"

namespace qv::qt {
namespace {

// The dialog as the Communication menu opens it, in each language, with a station on an RS485
// line; the pictures are kept under build/screenshots for a look.
TEST(PortSettingsPicture, JapaneseAndEnglish)
{
    // Each case pairs a language with the texts that dialog should show in it.
    struct Case {
        test::Language language;
        const char* title;
        const char* parity;
        const char* setting;
    };
    for (const Case c : {Case{test::kJapanese, "通信設定", "偶数", "設定"},
                         Case{test::kEnglish, "Set up for Serial Communication", "EVEN", "Setting"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        // The link state is set before the main window shows, so the dialog opens with these
        // values.
        ctx.link.state.gPort = "2";
        ctx.link.state.gTransMethod = "RS485";
        ctx.link.state.gStationNo = "07";
        ctx.link.state.gSpeed = "19200";
        ctx.link.state.gParity = "E";
        ctx.link.state.gStopBit = "1";
        ctx.link.state.gRetryNo = 3;
        MDIForm1& main = tool.ShowMainWindow();
        ASSERT_TRUE(main.ComPort.UserClick());
        FrmCSet* dialog = ctx.forms.IfLoaded<FrmCSet>();
        ASSERT_NE(dialog, nullptr);
        // Pending Qt events run before any widget is read.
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
        // With RS485 chosen, the station entry is expected to be editable.
        EXPECT_TRUE(station->isEnabled());
        EXPECT_EQ(renderer.WidgetOf(dialog->Command1)->property("text").toString(), c.setting);

        // One picture per language, both under the name port_settings.
        ASSERT_TRUE(tool.Picture(*dialog, "port_settings"));
    }
}

}  // namespace
}  // namespace qv::qt
