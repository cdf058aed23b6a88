#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include "qt_app.h"
#include "renderer.h"
#include "resources/text_ids.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "desktop/status_bar.h"

namespace qv::qt {
namespace {

// The main window as start-up leaves it, drawn in each language; the pictures are kept under
// build/screenshots for a look.
TEST(MainWindowPicture, JapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* file;
        const char* process;  // Command1's caption
        const char* menu;     // the first menu
    };
    for (const Case c : {Case{0, "main_window_ja.png", "ﾌﾟﾛｾｽ設定", "通信"},
                         Case{5000, "main_window_en.png", "PROCESS SETTING", "Communication"}}) {
        sim::SimContext o;
        Context& ctx = o.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gEdition = "R502";
        ctx.app.gConvLang = 1;
        ctx.link.state.gTransMethod = "RS485";
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Command1.SetBackColor(kLitColor);
        ShowStatusLine(ctx, ctx.Text(kStoreStartText));
        main.Show();
        QCoreApplication::processEvents();

        auto* command1 = qobject_cast<QPushButton*>(renderer.WidgetOf(main.Command1));
        ASSERT_NE(command1, nullptr);
        EXPECT_EQ(command1->text(), c.process);
        EXPECT_EQ(command1->geometry(), QRect(16, 56, 177, 49));  // 15 twips a pixel
        EXPECT_TRUE(renderer.WidgetOf(main.Command14)->isVisible());
        QWidget* window = renderer.WindowOf(main);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), "Quorvane2");
        const QMenuBar* menus = window->findChild<QMenuBar*>();
        EXPECT_EQ(menus->actions().first()->text(), c.menu);
        // The menus draw in the desktop's menu font, never in the window's fixed-pitch one.
        EXPECT_EQ(menus->font().family().toStdString(), QApplication::font("QMenuBar").family().toStdString());
        EXPECT_FALSE(QFontInfo(menus->font()).fixedPitch());

        const QString png = test::ScreenshotPath(c.file);
        ASSERT_TRUE(SaveScreenshot(renderer, main, png));
        EXPECT_FALSE(QPixmap(png).isNull());
    }
}

}  // namespace
}  // namespace qv::qt
