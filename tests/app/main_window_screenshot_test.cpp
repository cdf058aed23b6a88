#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "app_rig.h"
#include "desktop/status_bar.h"
#include "resources/text_ids.h"
#include "shell/main_window.h"

namespace qv::qt {
namespace {

// The main window as start-up leaves it, drawn in each language; the pictures are kept under
// build/screenshots for a look.
TEST(MainWindowPicture, JapaneseAndEnglish)
{
    struct Case {
        test::Language language;
        const char* process;  // Command1's caption
        const char* menu;     // the first menu
    };
    for (const Case c : {Case{test::kJapanese, "ﾌﾟﾛｾｽ設定", "通信"},
                         Case{test::kEnglish, "PROCESS SETTING", "Communication"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        const Renderer& renderer = tool.renderer;
        ctx.app.gEdition = "R502";
        ctx.app.gConvLang = 1;
        ctx.link.state.gTransMethod = "RS485";
        MDIForm1& main = tool.ShowMainWindow();
        main.Command1.SetBackColor(kLitColor);
        ShowStatusLine(ctx, ctx.Text(kStoreStartText));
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

        ASSERT_TRUE(tool.Picture(main, "main_window"));
    }
}

}  // namespace
}  // namespace qv::qt
