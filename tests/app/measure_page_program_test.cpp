// The measurement page as the program draws it: a run against convsim over a pseudo-terminal in
// real time whose trend moves on screen, and pictures of a run in both languages.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QLineSeries>

#include "app_rig.h"
#include "control_widgets.h"
#include "monitor/measure_page.h"

namespace qv::qt {
namespace {

// The points the chart widget draws, over all its line series.
int DrawnPoints(const Renderer& renderer, const ui::Chart& chart)
{
    int points = 0;
    for (QAbstractSeries* series : static_cast<ChartWidget*>(renderer.WidgetOf(chart))->chart()->series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) points += static_cast<int>(line->count());
    return points;
}

TEST(MeasurePageProgram, ATrendMovesOnScreenWhileTheSimulatedConverterIsPolled)
{
    // The line set as the start-up would have set it, without the start-up.
    test::ProgramOnConvsim program;
    Context& ctx = program.ctx;
    const Renderer& renderer = program.renderer;
    CommLink& link = ctx.link.state;
    link.gPort = std::to_string(test::kConvsimPort);
    link.gCommSettings = "19200,E,8,1";
    link.gSpeed = "19200";
    link.gStationNo = "00";
    link.gRetryNo = 3;
    ctx.app.gLangOffset = 5000;
    ctx.units.gRangeUnit = 8;
    MDIForm1& main = ctx.forms.Get<MDIForm1>();
    main.Localise();
    main.Show();

    ASSERT_TRUE(main.Command7.UserClick());
    Form9& page = *ctx.forms.IfLoaded<Form9>();
    ctx.script.AnswerFile(program.dir.File("live.csv"));
    ASSERT_TRUE(page.SaveCSV.UserClick());
    ASSERT_TRUE(page.Start.UserClick());
    platform::WaitUntil(program.loop, [&] { return page.Chart2D1.LastShown(1) >= 3; });
    QCoreApplication::processEvents();

    EXPECT_EQ(page.Chart2D1.LastShown(1), 3);
    EXPECT_EQ(DrawnPoints(renderer, page.Chart2D1), 3);
    // The flow moves, so the three samples differ.
    EXPECT_NE(page.Chart2D1.Y(1, 1), page.Chart2D1.Y(1, 3));
    EXPECT_EQ(qobject_cast<QLineEdit*>(renderer.WidgetOf(page.txtRAS))->text(), "Normal");
    EXPECT_TRUE(page.Stop.UserClick());
    EXPECT_EQ(ctx.app.gBusy, 0);
    EXPECT_TRUE(page.UserClose());
}

// A run of thirty samples at sixty points in virtual time, in each language; the pictures are
// kept under build/screenshots for a look.
TEST(MeasurePageProgram, PicturesOfARunInBothLanguages)
{
    struct Case {
        test::Language language;
        const char* start;
    };
    for (const Case c : {Case{test::kJapanese, "ｽﾀｰﾄ"}, Case{test::kEnglish, "START"}}) {
        test::DrawnTool tool(c.language);
        Context& ctx = tool.ctx;
        ctx.app.gEdition = "R713";
        ctx.gMeasureStore = {.YScaleMax = "100", .YScaleMin = "0", .XScaleCycle = "1", .XScalePoint = "60"};
        test::TempDir dir;
        MDIForm1& main = tool.ShowMainWindow();
        ASSERT_TRUE(main.Command7.UserClick());
        Form9& page = *ctx.forms.IfLoaded<Form9>();
        ctx.script.AnswerFile(dir.File("run.csv"));
        ASSERT_TRUE(page.SaveCSV.UserClick());
        ASSERT_TRUE(page.Start.UserClick());
        tool.sim.loop.Advance(29'500);
        QCoreApplication::processEvents();

        EXPECT_EQ(page.Start.Caption(), c.start);
        EXPECT_EQ(DrawnPoints(tool.renderer, page.Chart2D1), 30);
        ASSERT_TRUE(tool.Picture(page, "measure_page"));
        EXPECT_TRUE(page.Stop.UserClick());
    }
}

}  // namespace
}  // namespace qv::qt
