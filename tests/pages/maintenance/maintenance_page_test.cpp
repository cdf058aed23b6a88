// The maintenance page's controls: its preparation in both languages, the enabling rules of the
// three groups, the calibration points with their count ranges, the arrows, the entry check,
// the entries kept across deactivation and unload, and its life as a child of the main window.

#include <gtest/gtest.h>

#include "maintenance_page_fixture.h"

namespace qv::test {
namespace {

TEST_F(MaintenancePageTest, PreparationInBothLanguages)
{
    struct Case {
        std::int16_t offset;
        const char* caption;
        const char* release;
        const char* pulse;
        const char* pulseUnit;
    };
    for (const Case c : {Case{5000, "MAINTENANCE", "TEST Cancel", "TOTAL PULSE CHECK", "[Pulse/s]"},
                         Case{0, "ﾒﾝﾃﾅﾝｽ", "ﾃｽﾄ解除", "積算ﾊﾟﾙｽ ﾁｪｯｸ", "[ﾊﾟﾙｽ/s]"}}) {
        cx.app.gLangOffset = c.offset;
        Form7& page = Open();
        EXPECT_EQ(page.Caption(), c.caption);
        EXPECT_EQ(page.ReleaseParameter.Caption(), c.release);
        EXPECT_EQ(page.SEKISAN_PULSEOption.Caption(), c.pulse);
        EXPECT_EQ(page.lblPulseUnit.Caption(), c.pulseUnit);
        EXPECT_EQ(page.Label2.Caption(), "[mA]");
        EXPECT_EQ(page.ADJUSTMENTCombo.List(1), "20");
        EXPECT_EQ(page.OUTPUT_DOCombo.List(0), "ON");
        EXPECT_EQ(page.SetParameter.GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.AO_Check.GetFont(), (ui::Font{"Arial", 12, true, false}));
        EXPECT_EQ(page.ADJUSTMENT.GetFont(), (ui::Font{"Arial", 12, false, false}));
        EXPECT_EQ(page.Label8[8].GetFont(), (ui::Font{"Arial", 8, false, false}));
        EXPECT_EQ(page.GetWindowState(), ui::WindowState::Maximized);
        EXPECT_EQ(main.Command11.BackColor(), ui::Rgb(255, 192, 128));
        ASSERT_TRUE(main.Command11.UserClick());
        EXPECT_FALSE(page.Visible());
        EXPECT_EQ(main.Command11.BackColor(), ui::kButtonFace);
    }
}

// Which entries each box, option and point lets the user reach.
TEST_F(MaintenancePageTest, TheGroupsEnableTheirEntries)
{
    Form7& page = Open();
    const auto enabled = [&page] {
        std::string on;
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &page.ADJUSTMENT, &page.ADJUSTMENTCombo, &page.ADJUSTMENText, &page.UpDown1, &page.AO_DEFINITIONCheck,
                 &page.AO_DEFINITIONText, &page.UpDown2, &page.OUTPUT_DOOption, &page.OUTPUT_DOCombo,
                 &page.SEKISAN_PULSEOption, &page.SEKISAN_PULSEText, &page.INPUT_DATAText, &page.TRACKING_TIMEText})
            if (c->Enabled()) on += (on.empty() ? "" : " ") + c->Name();
        return on;
    };
    EXPECT_EQ(enabled(), "");
    EXPECT_TRUE(page.ADJUSTMENT.Value());
    EXPECT_TRUE(page.OUTPUT_DOOption.Value());
    EXPECT_EQ(page.ADJUSTMENTCombo.ListIndex(), -1);

    ASSERT_TRUE(page.AO_Check.UserClick());
    EXPECT_EQ(enabled(), "ADJUSTMENT ADJUSTMENTCombo AO_DEFINITIONCheck");  // no point yet
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    EXPECT_EQ(enabled(), "ADJUSTMENT ADJUSTMENTCombo ADJUSTMENText UpDown1 AO_DEFINITIONCheck");
    ASSERT_TRUE(page.AO_DEFINITIONCheck.UserClick());
    EXPECT_FALSE(page.ADJUSTMENT.Value());
    EXPECT_EQ(enabled(), "ADJUSTMENT AO_DEFINITIONCheck AO_DEFINITIONText UpDown2");
    ASSERT_TRUE(page.AO_Check.UserClick());
    EXPECT_EQ(enabled(), "");

    ASSERT_TRUE(page.chkDO.UserClick());
    EXPECT_EQ(enabled(), "OUTPUT_DOOption OUTPUT_DOCombo SEKISAN_PULSEOption");
    ASSERT_TRUE(page.SEKISAN_PULSEOption.UserClick());
    EXPECT_EQ(enabled(), "OUTPUT_DOOption SEKISAN_PULSEOption SEKISAN_PULSEText");
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    EXPECT_EQ(enabled(), "INPUT_DATAText TRACKING_TIMEText");

    // The lengths the entries take.
    ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText("123456"));
    ASSERT_TRUE(page.TRACKING_TIMEText.UserReplaceText("123456"));
    EXPECT_EQ(page.INPUT_DATAText.Text(), "1234");
    EXPECT_EQ(page.TRACKING_TIMEText.Text(), "123");
}

// A point sets the count's range and shows its last count, or the range's first; the arrows
// step within the range and make the count the point's last one.
TEST_F(MaintenancePageTest, ThePointsCountRangeAndTheArrows)
{
    Form7& page = Open();
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(1));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "7148");
    EXPECT_EQ(page.UpDown1.Min(), 7148);
    EXPECT_EQ(page.UpDown1.Max(), 15950);
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "50");

    struct Case {
        const char* before;
        bool up;
        const char* after;
    };
    for (const Case c : {Case{"50", false, "50"}, Case{"50", true, "51"}, Case{"7248", true, "7248"},
                         Case{"9000", false, "7248"}, Case{"", false, "7247"}}) {
        ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText(c.before));
        ASSERT_TRUE(c.up ? page.UpDown1.UserUp() : page.UpDown1.UserDown());
        EXPECT_EQ(page.ADJUSTMENText.Text(), c.after) << c.before;
        EXPECT_EQ(cx.maintenance.Count4mAText, c.after);
    }
    // A count typed and not stepped is not the point's count.
    ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText("3000"));
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(1));
    ASSERT_TRUE(page.UpDown1.UserDown());
    EXPECT_EQ(page.ADJUSTMENText.Text(), "7148");
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    EXPECT_EQ(page.ADJUSTMENText.Text(), "7247");
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(1));
    EXPECT_EQ(cx.maintenance.Count20mAText, "7148");

    // The AO check steps from -20 to 120.
    ASSERT_TRUE(page.AO_DEFINITIONCheck.UserClick());
    for (const Case c : {Case{"120", true, "120"}, Case{"-20", false, "-20"}, Case{"", true, "-19"}}) {
        ASSERT_TRUE(page.AO_DEFINITIONText.UserReplaceText(c.before));
        ASSERT_TRUE(c.up ? page.UpDown2.UserUp() : page.UpDown2.UserDown());
        EXPECT_EQ(page.AO_DEFINITIONText.Text(), c.after) << c.before;
    }
    // Disabled arrows cannot be reached.
    ASSERT_TRUE(page.AO_Check.UserClick());
    EXPECT_FALSE(page.UpDown2.UserUp());
}

TEST_F(MaintenancePageTest, AMalformedEntryKeepsTheFocusAndTheClickIsLost)
{
    Form7& page = Open();
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText("1-2"));
    Sent();
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    EXPECT_FALSE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"Any data other than a number is not allowed"});
    EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::None);
    EXPECT_TRUE(page.INPUT_DATAText.HasFocus());
    EXPECT_EQ(page.INPUT_DATAText.SelLength(), 3);
    EXPECT_EQ(Sent(), Lines{});
}

// The entries are kept when another page is activated and come back when this one is; they
// outlive the page's window, unlike its boxes and options.
TEST_F(MaintenancePageTest, EntriesAreKeptAcrossDeactivationAndUnload)
{
    Form7& page = Open();
    ASSERT_TRUE(page.AO_Check.UserClick());
    ASSERT_TRUE(page.ADJUSTMENTCombo.UserChoose(0));
    ASSERT_TRUE(page.UpDown1.UserUp());  // the 4 mA count becomes 51
    ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText("3000"));
    ASSERT_TRUE(page.chkDO.UserClick());
    ASSERT_TRUE(page.OUTPUT_DOCombo.UserChoose(1));
    ASSERT_TRUE(page.TEST_MODECheck.UserClick());
    ASSERT_TRUE(page.INPUT_DATAText.UserReplaceText("50"));

    ASSERT_TRUE(main.Command1.UserClick());  // the process page takes over
    EXPECT_FALSE(page.Visible());
    EXPECT_EQ(main.Command11.BackColor(), ui::kButtonFace);
    const MaintenanceKeep& k = cx.maintenance.keep;
    EXPECT_EQ(k.AdjustPoint, "0");
    EXPECT_EQ(k.AdjustCount4mA, "3000");
    EXPECT_EQ(k.DoCheck, "1");
    EXPECT_EQ(k.InputData, "50");
    page.ADJUSTMENText.SetText("");
    page.OUTPUT_DOCombo.SetListIndex(-1);

    ASSERT_TRUE(main.Command11.UserClick());
    EXPECT_EQ(page.ADJUSTMENTCombo.ListIndex(), 0);
    EXPECT_EQ(page.ADJUSTMENText.Text(), "3000");
    EXPECT_EQ(cx.maintenance.Count4mAText, "51");
    EXPECT_EQ(page.OUTPUT_DOCombo.ListIndex(), 1);

    // A new window: the layout's boxes and options, the kept entries of the last deactivation.
    ASSERT_TRUE(page.ADJUSTMENText.UserReplaceText("4000"));
    ASSERT_TRUE(page.Unload());
    Form7& again = Open();
    EXPECT_EQ(again.AO_Check.Value(), 0);
    EXPECT_TRUE(again.ADJUSTMENT.Value());
    EXPECT_EQ(again.ADJUSTMENTCombo.ListIndex(), 0);
    EXPECT_EQ(again.ADJUSTMENText.Text(), "3000");
    EXPECT_EQ(again.INPUT_DATAText.Text(), "50");

    // A kept point that no longer names one (the 20 mA range stands for none).
    cx.maintenance.keep.AdjustPoint = "7";
    ASSERT_TRUE(main.Command1.UserClick());
    cx.maintenance.keep.AdjustPoint = "7";
    ASSERT_TRUE(main.Command11.UserClick());
    EXPECT_EQ(again.ADJUSTMENTCombo.ListIndex(), -1);
    EXPECT_EQ(again.ADJUSTMENText.Text(), "7148");
}

// While a transaction holds the lock the page's buttons stay off when it is activated and its
// window does not unload.
TEST_F(MaintenancePageTest, TheLockKeepsTheButtonsOffAndThePageLoaded)
{
    Form7& page = Open();
    ASSERT_TRUE(main.Command1.UserClick());
    cx.app.gBusy = -1;
    ASSERT_TRUE(main.Command11.UserClick());
    for (ui::CommandButton* b : {&page.SetParameter, &page.ReadParameter, &page.SaveParameter, &page.ReleaseParameter})
        EXPECT_FALSE(b->Enabled()) << b->Name();
    EXPECT_FALSE(page.Unload());
    cx.app.gBusy = 0;
    ASSERT_TRUE(main.Command1.UserClick());
    ASSERT_TRUE(main.Command11.UserClick());
    EXPECT_TRUE(page.ReleaseParameter.Enabled());
    EXPECT_TRUE(page.Unload());
    EXPECT_EQ(main.Command11.BackColor(), ui::kButtonFace);
}

}  // namespace
}  // namespace qv::test
