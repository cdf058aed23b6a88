// The transit-time page as a window: its opening from the main window, what its load sets up,
// its activation, deactivation and unload, the unit texts and the kinds of waveform offered by
// measurement method.

#include <gtest/gtest.h>

#include "transit_page_fixture.h"

namespace qv::test {
namespace {

TEST_F(TransitPageTest, OpensBesideTheMainWindowLocalised)
{
    Form11& page = Open();
    // kLitColor comes from the PageButtonTest base; the page button stays lit while its page is
    // open and active.
    EXPECT_EQ(main.Command9.BackColor(), kLitColor);
    EXPECT_EQ(page.Kind(), ui::FormKind::TopLevel);
    EXPECT_TRUE(page.Visible());
    EXPECT_EQ(cx.windows.ActiveWindow(), &page);
    EXPECT_EQ(page.Caption(), "TRANSIT TIME");
    EXPECT_EQ(page.SSTab1.TabCaption(0), "DETAILS");
    EXPECT_EQ(page.SSTab1.TabCaption(1), "RECEIVED SIGNAL");
    EXPECT_EQ(page.SSTab1.TabCaption(2), "CONDITION");
    EXPECT_EQ(page.Frame19.Caption(), "Kind of Collection");
    EXPECT_EQ(page.ProfileSaveButton.Caption(), "Save As CSV");
    EXPECT_EQ(page.TriggerLevelCheck.Caption(), "TRIGGER CONTROL");
    EXPECT_EQ(page.Label3.Caption(), "TRIGGER LEVEL");
    EXPECT_EQ(page.Label2[0].Caption(), "D:OPEN TIME");
    EXPECT_EQ(page.lblTRWaitTim.Caption(), "[ms]");
    EXPECT_EQ(page.Label1[2].Caption(), "[us]");
    EXPECT_EQ(page.CorrelationCalOption.Caption(), "CORRELATION");
    // Sizes differ by control: 12 for the start button and AGC check, 10 for the option and 8 for
    // the gain label.
    EXPECT_EQ(page.ProfileStartButton.GetFont(), (ui::Font{"Arial", 12, true, false}));
    EXPECT_EQ(page.ForwardReceiveOption.GetFont(), (ui::Font{"Arial", 10, false, false}));
    EXPECT_EQ(page.AgcCheck.GetFont(), (ui::Font{"Arial", 12, false, false}));
    EXPECT_EQ(page.lblGain[1].GetFont(), (ui::Font{"Arial", 8, false, false}));
    // Panel 2 names the converter language and panel 3 the unit system; the default globals give
    // ENGLISH and METRIC.
    EXPECT_EQ(page.StatusBar2.PanelText(2), "ENGLISH");
    EXPECT_EQ(page.StatusBar2.PanelText(3), "METRIC");

    // The fields as loaded: lists filled, nothing ticked or usable, Auto chosen.
    EXPECT_EQ(page.SendPatternCombo.List(7), "RESERVE");
    EXPECT_EQ(page.MeasureMethodCombo.List(2), "METHOD 3");
    EXPECT_EQ(page.ReceivePeakCombo.List(3), "0.5V  (4096)");
    EXPECT_EQ(page.SendCountCombo.List(0), "8");
    // MaxLength limits only typing; code may still set longer text, as the controls tests show.
    EXPECT_EQ(page.TriggerLevelInput.MaxLength(), 2);
    EXPECT_EQ(page.AgcForwardInput.MaxLength(), 5);
    EXPECT_EQ(page.TriggerLevelUpDown.Min(), 10);
    EXPECT_EQ(page.TriggerLevelUpDown.Max(), 90);
    EXPECT_EQ(page.SaturateLevelUpDown.Max(), 512);
    EXPECT_TRUE(page.TriggerLevelCtlAutoOption.Value());
    EXPECT_TRUE(page.ForwardReceiveOption.Value());
    // Every control in this list starts disabled; streaming Name() tells which one failed.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&page.SendPatternCombo, &page.SaturateLevelInput,
                                                               &page.SaturateLevelUpDown, &page.TriggerLevelCtlAutoOption,
                                                               &page.TriggerLevelInput, &page.txtTRWaitTim})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // At load Start can be used and Stop cannot.
    EXPECT_TRUE(page.ProfileStartButton.Enabled());
    EXPECT_FALSE(page.ProfileStopButton.Enabled());

    // The chart shows nothing yet; its marker waits for the first capture.
    EXPECT_EQ(page.DeltaChart2D1.PointCount(1), 1024);
    EXPECT_EQ(page.DeltaChart2D1.X(1, 1024), 1023);
    // ASSERT stops at the first point that is not a hole rather than reporting up to 1024
    // failures.
    for (int p = 1; p <= 1024; ++p) ASSERT_EQ(page.DeltaChart2D1.Y(1, p), page.DeltaChart2D1.HoleValue());
    // Marker 0 is already added under this name before any capture gives it a value.
    EXPECT_EQ(page.DeltaChart2D1.Markers().at(0).name, "ﾄﾘｶﾞﾚﾍﾞﾙ");

    // The condition grid: headings, labels and units.
    const ui::Grid& grid = page.InfData1Grid;
    // 27 rows: the heading row 0 plus 26 item rows.
    EXPECT_EQ(grid.Rows(), 27);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Item of Collection");
    EXPECT_EQ(grid.TextMatrix(0, 1), "Unit");
    // The padding differs per row: 23 spaces after the 10-character label of row 1, 5 after the
    // 18-character label of row 10.
    EXPECT_EQ(grid.TextMatrix(1, 0), "WEDGE S.V." + std::string(23, ' ') + "(CAL .)");
    EXPECT_EQ(grid.TextMatrix(10, 0), "WINDOW OPEN(Win C)" + std::string(5, ' ') + "(CAL .)");
    EXPECT_EQ(grid.TextMatrix(14, 0), "TRANSIT TIME(DT)");
    EXPECT_EQ(grid.TextMatrix(14, 1), "[ns]");
    EXPECT_EQ(grid.TextMatrix(21, 1), "[%]");
    // Row 18 has no unit, so its unit cell holds an empty string rather than brackets.
    EXPECT_EQ(grid.TextMatrix(18, 1), "");
    EXPECT_EQ(grid.ColWidth(0), 4200);
    EXPECT_EQ(grid.GetFont(), (ui::Font{"Arial", 11, false, false}));
}

TEST_F(TransitPageTest, UnitTextsByUnitSystemAndLanguage)
{
    struct Case {
        std::int16_t unitFlag, langFlag;
        const char* velocity;
        const char* angle;
    };
    // A flag of 2 in either position gives ft/s and deg whatever the other flag is: {2, 0} and {0,
    // 2} both land there.
    const Case cases[] = {{0, 0, "m/s", "°"}, {0, 1, "m/s", "deg"}, {1, 0, "ft/s", "°"},
                          {1, 1, "ft/s", "deg"}, {2, 0, "ft/s", "deg"}, {0, 2, "ft/s", "deg"}};
    Form11& page = Open();
    for (const Case& c : cases) {
        page.SubGetUnitForm11(c.unitFlag, c.langFlag);
        // Streaming both flags labels a failing case, e.g. 01 for unit flag 0 and language flag 1.
        EXPECT_EQ(page.VelocityUnit(), c.velocity) << c.unitFlag << c.langFlag;
        EXPECT_EQ(page.AngleUnit(), c.angle) << c.unitFlag << c.langFlag;
    }

    // At load, an inch converter under the Japanese interface.
    ASSERT_TRUE(page.UserClose());
    // gUnitFlag 1 with gLangFlag 0 matches the {1, 0} case above: ft/s with the degree symbol.
    cx.app.gUnitFlag = 1;
    cx.app.gLangFlag = 0;
    cx.app.gLangOffset = 0;
    Form11& again = Open();
    EXPECT_EQ(again.InfData1Grid.TextMatrix(1, 1), "[ft/s]");
    EXPECT_EQ(again.InfData1Grid.TextMatrix(2, 1), "[°]");
    // Under this interface the row 1 label changes and its padding shrinks from 23 spaces to 13.
    EXPECT_EQ(again.InfData1Grid.TextMatrix(1, 0), "ｸｻﾋﾞ音速" + std::string(13, ' ') + "(設定値)");
    // Font sizes rise to 12 here, from 10 for the option and 11 for the grid.
    EXPECT_EQ(again.ForwardReceiveOption.GetFont().size, 12);
    EXPECT_EQ(again.InfData1Grid.GetFont().size, 12);
    EXPECT_EQ(again.StatusBar2.PanelText(3), "ｲﾝﾁ");
}

TEST_F(TransitPageTest, ActivationEnablesTheTransactionsOnlyWhileTheLineIsFree)
{
    Form11& page = Open();
    // The transaction controls whose enabled state follows gMeasureRunning each time the page is
    // activated.
    const std::vector<ui::Control*> eight = {&page.ReadInfButton,  &page.SaveInfButton, &page.ProfileStartButton,
                                             &page.ProfileSaveButton, &page.SetParameter, &page.ReadParameter,
                                             &page.SaveParameter,  &page.chkCheck};
    // The process-value run holds the line.
    cx.monitor.gMeasureRunning = -1;
    // Activating the main window first deactivates the page, so the page's activation that follows
    // is evaluated again.
    ASSERT_TRUE(main.UserActivate());
    ASSERT_TRUE(page.UserActivate());
    // With gMeasureRunning at -1, every one of the eight is disabled.
    for (ui::Control* c : eight) EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_FALSE(page.ProfileStopButton.Enabled());  // left as it was

    // At 0 the line is free, and the next page activation enables all eight again.
    cx.monitor.gMeasureRunning = 0;
    ASSERT_TRUE(main.UserActivate());
    EXPECT_EQ(main.Command9.BackColor(), ui::kButtonFace);  // deactivated: unlit, still shown
    EXPECT_TRUE(page.Visible());
    ASSERT_TRUE(page.UserActivate());
    for (ui::Control* c : eight) EXPECT_TRUE(c->Enabled()) << c->Name();
}

TEST_F(TransitPageTest, ALanguageBeyondTheListLeavesPanelTwoEmpty)
{
    // gConvLang 5 falls outside the language texts, so panel 2 gets an empty string while panel 3
    // still shows the unit system.
    cx.app.gConvLang = 5;
    Form11& page = Open();
    EXPECT_EQ(page.StatusBar2.PanelText(2), "");
    EXPECT_EQ(page.StatusBar2.PanelText(3), "METRIC");
}

TEST_F(TransitPageTest, UnloadKeepsTheFieldsAndAsksAnyRunToStop)
{
    Form11& page = Open();
    // The combo is disabled at load, so its check is ticked before entry 5 can be chosen.
    ASSERT_TRUE(page.SendPatternCheck.UserClick());
    ASSERT_TRUE(page.SendPatternCombo.UserChoose(5));
    // Likewise the trigger check and then Manual make TriggerLevelInput reachable for typing.
    ASSERT_TRUE(page.TriggerLevelCheck.UserClick());
    ASSERT_TRUE(page.TriggerLevelCtlManualOption.UserClick());
    // The leading space is typed, yet both the store and the reloaded entry hold "7".
    ASSERT_TRUE(page.TriggerLevelInput.UserReplaceText(" 7"));
    // Seeded so the unload can be seen clearing the panel and raising gStopRequest from 0 to 1.
    main.StatusBar1.SetPanelText(1, "something");
    cx.monitor.gStopRequest = 0;

    ASSERT_TRUE(page.UserClose());

    EXPECT_EQ(cx.forms.IfLoaded<Form11>(), nullptr);
    EXPECT_EQ(cx.monitor.gStopRequest, 1);
    EXPECT_EQ(main.StatusBar1.PanelText(1), "");
    EXPECT_EQ(main.Command9.BackColor(), ui::kButtonFace);
    // Fields are stored as strings: the chosen combo index as "5", Manual as "1"; SendCount stays
    // "-1" and UAgc empty, as neither was touched.
    const TdeltaStore& s = cx.gTdeltaStore;
    EXPECT_EQ(s.SendPattern, "5");
    EXPECT_EQ(s.SendCount, "-1");
    EXPECT_EQ(s.TriggerLevelCtl, "1");
    EXPECT_EQ(s.TriggerLevel, "7");
    EXPECT_EQ(s.WindowCtl, "0");
    EXPECT_EQ(s.UAgc, "");

    // The next load shows them again, the entries of the Auto/Manual fields waiting.
    Form11& again = Open();
    EXPECT_EQ(again.SendPatternCombo.ListIndex(), 5);
    EXPECT_TRUE(again.TriggerLevelCtlManualOption.Value());
    EXPECT_EQ(again.TriggerLevelInput.Text(), "7");
    // The entry is restored but stays disabled, because its check reloads unticked (0).
    EXPECT_FALSE(again.TriggerLevelInput.Enabled());
    EXPECT_EQ(again.SendPatternCheck.Value(), 0);
}

TEST_F(TransitPageTest, KindsOfWaveformByMeasurementMethod)
{
    Form11& page = Open();
    ui::OptionButton* options[] = {&page.ForwardReceiveOption, &page.ReverseReceiveOption, &page.ForwardFilterOption,
                                   &page.ReverseFilterOption, &page.CorrelationCalOption};
    // Renders the five options' Enabled flags as a string, e.g. "11110" for all but correlation.
    const auto enabled = [&] {
        std::string e;
        for (auto* o : options) e += o->Enabled() ? '1' : '0';
        return e;
    };
    // Index of the first selected option, or -1 if none is selected.
    const auto chosen = [&] {
        for (int i = 0; i < 5; ++i)
            if (options[i]->Value()) return i;
        return -1;
    };
    // Method 1 offers both received kinds and both filter kinds, but not correlation.
    page.Set_SyusyuSyubetu(1);
    EXPECT_EQ(enabled(), "11110");
    page.ReverseFilterOption.SetValue(true);
    // Method 0 disables the selected ReverseFilterOption, so the selection falls back to option 0,
    // forward received.
    page.Set_SyusyuSyubetu(0);
    EXPECT_EQ(enabled(), "11001");
    EXPECT_EQ(chosen(), 0);
    page.CorrelationCalOption.SetValue(true);
    page.Set_SyusyuSyubetu(3);  // a failed method read
    EXPECT_EQ(enabled(), "11001");
    // Correlation stays chosen because method 3 enables it, as method 0 does.
    EXPECT_EQ(chosen(), 4);
    // Method 2 disables correlation again, and the selection falls back to option 0.
    page.Set_SyusyuSyubetu(2);
    EXPECT_EQ(enabled(), "11110");
    EXPECT_EQ(chosen(), 0);
}

TEST_F(TransitPageTest, EveryOpeningSetsTheCaptionsAgainWithoutReloading)
{
    Form11& page = Open();
    page.ProfileStartButton.SetCaption("changed");
    page.ReverseReceiveOption.SetValue(true);
    // Clicking the page button while the page is loaded reuses the same Form11: captions are
    // reset, option values are kept.
    ASSERT_TRUE(main.Command9.UserClick());
    EXPECT_EQ(&Page(), &page);
    EXPECT_EQ(page.ProfileStartButton.Caption(), "START");
    EXPECT_TRUE(page.ReverseReceiveOption.Value());
}

}  // namespace
}  // namespace qv::test
