#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPixmap>

#include "pages/process/process_page.h"
#include "qt_app.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/temp_dir.h"

namespace qv::qt {
namespace {

// The process page inside the main window after every field was read from the simulated
// converter, in each language; the pictures are kept under build/screenshots for a look.
TEST(ProcessPagePicture, JapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* file;
        const char* pipe;  // the caption of the pipe frame
        const char* material;
    };
    for (const Case c : {Case{0, "process_page_ja.png", "配管", "炭素鋼"},
                         Case{5000, "process_page_en.png", "PIPE", "CARBON STEEL"}}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gEdition = "R713";
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        Renderer renderer(ctx.windows);
        main.Localise();
        main.Show();
        ASSERT_TRUE(main.Command1.UserClick());
        Form1& page = *ctx.forms.IfLoaded<Form1>();
        ASSERT_TRUE(page.chkCheck.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        QCoreApplication::processEvents();

        EXPECT_EQ(renderer.WidgetOf(page.Frame8[0])->property("title").toString().toStdString(), c.pipe);
        auto* material = qobject_cast<QComboBox*>(renderer.WidgetOf(page.PIPE_MATERIALCombo));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->currentText().toStdString(), c.material);
        EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.WidgetOf(page.OUTER_DIAMETERText))->text(), "114.30");
        EXPECT_FALSE(renderer.WidgetOf(page.TRANS_VOLTAGE)->isVisible());

        const QString png = test::ScreenshotPath(c.file);
        ASSERT_TRUE(SaveScreenshot(renderer, main, png));
        EXPECT_FALSE(QPixmap(png).isNull());
    }
}

// A user settings file edited by hand: the page shows the value whole, as it will be saved,
// though it is longer than the entry takes by typing.
TEST(ProcessPageEntries, ALongValueFromAUserSettingsFileIsShownWhole)
{
    test::TempDir dir;
    sim::SimContext sim;
    Context& ctx = sim.ctx;
    ctx.app.gIniPath = dir.File("QVN.ini");
    ctx.app.gLangOffset = 5000;
    ctx.app.gEdition = "R713";
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    Renderer renderer(ctx.windows);
    main.Localise();
    main.Show();
    const std::string wall = "12345678901234567890";
    test::WriteFile(dir.File("site.ini"), "[PROCESS SETTING]\nWALL_THICKNESS_Data=" + wall + "\n");
    ctx.script.AnswerFile(dir.File("site.ini"));
    ASSERT_TRUE(main.readparam.UserClick());
    ASSERT_TRUE(main.Command1.UserClick());
    Form1& page = *ctx.forms.IfLoaded<Form1>();
    QCoreApplication::processEvents();
    EXPECT_EQ(page.WALL_THICKNESSText.MaxLength(), 6);
    EXPECT_EQ(page.WALL_THICKNESSText.Text(), wall);
    EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.WidgetOf(page.WALL_THICKNESSText))->text().toStdString(), wall);
}

}  // namespace
}  // namespace qv::qt
