// The transit-time page as the program draws it: pictures of its three tabs in both languages
// after the simulated converter was read and a waveform captured, and a collection run of the
// program started as it starts, in real time over a pseudo-terminal against convsim.

#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QTabWidget>

#include "app_rig.h"
#include "control_widgets.h"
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
        test::Language language;
        const char* tab0;
    };
    for (const Case c : {Case{test::kJapanese, "詳細設定"}, Case{test::kEnglish, "DETAILS"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        qt::Renderer& renderer = tool.renderer;
        ctx.app.gEdition = "R713";
        MDIForm1& main = tool.ShowMainWindow();
        ASSERT_TRUE(main.Command9.UserClick());
        Form11& page = *ctx.forms.IfLoaded<Form11>();

        ASSERT_TRUE(page.chkCheck.UserClick());
        ASSERT_TRUE(page.ReadParameter.UserClick());
        QCoreApplication::processEvents();
        auto* tabs = qobject_cast<QTabWidget*>(renderer.WidgetOf(page.SSTab1));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0).toStdString(), c.tab0);
        EXPECT_TRUE(tool.Picture(page, "transit_page_details"));

        ASSERT_TRUE(page.SSTab1.UserSelectTab(1));
        StopAfter(ctx, page, 1);
        ASSERT_TRUE(page.ProfileStartButton.UserClick());
        QCoreApplication::processEvents();
        EXPECT_EQ(DrawnPoints(renderer, page.DeltaChart2D1), 1024);
        EXPECT_TRUE(tool.Picture(page, "transit_page_wave"));

        ASSERT_TRUE(page.SSTab1.UserSelectTab(2));
        ASSERT_TRUE(page.ReadInfButton.UserClick());
        ASSERT_TRUE(tool.Picture(page, "transit_page_condition"));
    }
}

TEST(TransitPageProgram, CapturesWaveformsFromConvsimInRealTime)
{
    test::ProgramOnConvsim program;
    program.WriteIni(std::string("[SYSTEM]\nQV=R502\nLANG_FLAG=1\n") + test::kConvsimComm);
    Context& ctx = program.ctx;
    MDIForm1* main = program.StartShown();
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
    EXPECT_TRUE(test::SavePicture(program.renderer, page, "transit_page_convsim.png"));
    EXPECT_TRUE(ctx.script.Shown().empty());
}

}  // namespace
}  // namespace qv
