// The transit-time page as the program draws it: pictures of its three tabs in both languages
// after the simulated converter was read and a waveform captured, and a collection run of the
// program started as it starts, in real time over a pseudo-terminal against convsim.

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPixmap>
#include <QTabWidget>

#include "context.h"
#include "control_widgets.h"
#include "program_rig.h"
#include "qt_app.h"
#include "renderer.h"
#include "screenshot.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "support/page_rig.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

// The points the chart widget draws for the waveform: its longest line.
int DrawnPoints(qt::Renderer& renderer, const ui::Chart& chart)
{
    int most = 0;
    for (QAbstractSeries* s : static_cast<qt::ChartWidget*>(renderer.WidgetOf(chart))->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(s)) most = std::max(most, line->count());
    return most;
}

// Stops the run once `count` captures are in the history.
void StopAfter(Context& ctx, Form11& page, int count)
{
    ctx.loop.StartTimer(20, [&page, count] {
        if (page.History().Count() >= count && page.ProfileStopButton.Enabled()) page.ProfileStopButton.UserClick();
    });
}

TEST(TransitPagePicture, EachTabInJapaneseAndEnglish)
{
    struct Case {
        std::int16_t langOffset;
        const char* suffix;
        const char* tab0;
    };
    for (const Case c : {Case{0, "ja", "詳細設定"}, Case{5000, "en", "DETAILS"}}) {
        sim::SimContext sim;
        Context& ctx = sim.ctx;
        ctx.app.gLangOffset = c.langOffset;
        ctx.app.gLangFlag = c.langOffset != 0 ? 1 : 0;
        ctx.app.gEdition = "R713";
        qt::Renderer renderer(ctx.windows);
        MDIForm1& main = ctx.forms.Get<MDIForm1>();
        main.Localise();
        main.Show();
        ASSERT_TRUE(main.Command9.UserClick());
        Form11& page = *ctx.forms.IfLoaded<Form11>();

        ASSERT_TRUE(page.chkCheck.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        QCoreApplication::processEvents();
        auto* tabs = qobject_cast<QTabWidget*>(renderer.WidgetOf(page.SSTab1));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0).toStdString(), c.tab0);
        const std::string base = std::string("transit_page_") + c.suffix;
        EXPECT_TRUE(qt::SaveScreenshot(renderer, page, test::ScreenshotPath((base + "_details.png").c_str())));

        ASSERT_TRUE(page.SSTab1.UserSelectTab(1));
        StopAfter(ctx, page, 1);
        ASSERT_TRUE(page.ProfileStartButton.UserClick());
        QCoreApplication::processEvents();
        EXPECT_EQ(DrawnPoints(renderer, page.DeltaChart2D1), 1024);
        EXPECT_TRUE(qt::SaveScreenshot(renderer, page, test::ScreenshotPath((base + "_wave.png").c_str())));

        ASSERT_TRUE(page.SSTab1.UserSelectTab(2));
        ASSERT_TRUE(page.ReadInfButton.UserClick());
        QCoreApplication::processEvents();
        const QString png = test::ScreenshotPath((base + "_condition.png").c_str());
        ASSERT_TRUE(qt::SaveScreenshot(renderer, page, png));
        EXPECT_FALSE(QPixmap(png).isNull());
    }
}

TEST(TransitPageProgram, CapturesWaveformsFromConvsimInRealTime)
{
    test::ProgramOnConvsim program(std::string("[SYSTEM]\nQV=R502\nLANG_FLAG=1\n") + test::kConvsimComm);
    Context& ctx = program.ctx;
    MDIForm1* main = program.Start();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->Command9.UserClick());
    Form11& page = *ctx.forms.IfLoaded<Form11>();
    ASSERT_TRUE(page.SSTab1.UserSelectTab(1));
    StopAfter(ctx, page, 2);

    ASSERT_TRUE(page.ProfileStartButton.UserClick());

    EXPECT_EQ(test::WithoutTime(page.StatusBar2.PanelText(1)), "The display of data was ended ");
    const WaveHistory& history = page.History();
    ASSERT_GE(history.Count(), 2);
    // The chart shows the last capture, and the widget draws every point of it.
    const WaveSamples& last = history.HistorySamples(history.Count() - 1);
    for (int n = 0; n < 1024; ++n) ASSERT_EQ(page.DeltaChart2D1.Y(1, n + 1), last[n]) << n;
    EXPECT_DOUBLE_EQ(page.DeltaChart2D1.Markers()[0].value, 3000);  // half the forward peak
    QCoreApplication::processEvents();
    EXPECT_EQ(DrawnPoints(program.renderer, page.DeltaChart2D1), 1024);
    EXPECT_TRUE(qt::SaveScreenshot(program.renderer, page, test::ScreenshotPath("transit_page_convsim.png")));
    EXPECT_TRUE(ctx.script.Shown().empty());
}

}  // namespace
}  // namespace qv
