// The display page driven as a user does against the simulated converter: its preparation, the
// decimal point offered only for the quantities that have one, the lights-out time only for
// OFF, the writes of Set in their order with their prompts, the read, and the page store across
// close and reopen and through a user settings file.

#include <gtest/gtest.h>

#include "block_values.h"
#include "link/blocks/display_block.h"
#include "pages/display/display_page.h"
#include "support/page_rig.h"
#include "support/temp_dir.h"

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;
using ui::MsgResult;
namespace B = DisplaySettingBlock;

using DisplayPageTest = PageButtonTest<Form5, &MDIForm1::Command4>;

// The done texts end in a blank that an error reason follows directly, as in kReadDone + "[CRC
// ERROR]".
const std::string kSetStarted = "Setting of display was started";
const std::string kSetDone = "Setting of display was completed ";
const std::string kReadDone = "Reading of display was completed ";
// The block read that closes every Set and makes up the whole of every READ, even when Set itself
// writes nothing.
const std::string kBlockRead = "00 03 00 C0 00 06";

TEST_F(DisplayPageTest, Preparation)
{
    Form5& page = Open();
    EXPECT_EQ(page.Caption(), "DISPLAY");
    EXPECT_EQ(page.GetFont(), (ui::Font{"Arial", 8, false, false}));
    EXPECT_EQ(page.Frame8[0].Caption(), "DISPLAY 1");
    EXPECT_EQ(page.Frame8[1].GetFont(), (ui::Font{"Arial", 12, true, false}));
    EXPECT_EQ(page.SaveParameter.Caption(), "Save");
    EXPECT_EQ(page.Selection2.Caption(), "ROW");
    EXPECT_EQ(page.Flow_Unit1.Caption(), "DECIMAL POINT");
    EXPECT_EQ(page.LCD_Check.Caption(), "LCD BACKLIGHT");
    EXPECT_EQ(page.LCD_Check.GetFont(), (ui::Font{"Arial", 12, false, false}));
    EXPECT_EQ(page.lblLCD_Time.Caption(), "LIGHTS-OUT TIME");
    EXPECT_EQ(page.lblTimeUnit.Caption(), "[minute]");
    EXPECT_EQ(page.optLCD[1].Caption(), "OFF");
    EXPECT_EQ(page.Selection1Combo.ListCount(), 7);
    EXPECT_EQ(page.Selection1Combo.List(3), "+TOTAL(ACTUAL)");
    EXPECT_EQ(page.Selection2Combo.List(5), "-TOTAL(ACTUAL)");
    EXPECT_EQ(page.Flow_Unit2Combo.List(0), "*.******");
    EXPECT_EQ(page.Flow_Unit1Combo.List(6), "*******.");
    // The time list holds 0 to 99, and each entry's index equals its minutes, so choosing index 30
    // later stores "30".
    EXPECT_EQ(page.cmbLCD_Time.ListCount(), 100);
    EXPECT_EQ(page.cmbLCD_Time.List(99), "99");
    // Every list, the backlight options and the time start closed, while all five boxes start
    // unticked but open, so a box must be ticked before its list can be used.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &page.Selection1Combo, &page.Selection2Combo, &page.Flow_Unit1Combo, &page.Flow_Unit2Combo, &page.optLCD[0],
             &page.optLCD[1], &page.cmbLCD_Time, &page.lblLCD_Time, &page.lblTimeUnit})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    for (ui::CheckBox* box : {&page.Selection1, &page.Selection2, &page.Flow_Unit1, &page.Flow_Unit2, &page.LCD_Check}) {
        EXPECT_EQ(box->Value(), 0) << box->Name();
        EXPECT_TRUE(box->Enabled()) << box->Name();
    }
}

TEST_F(DisplayPageTest, ADecimalPointIsOfferedOnlyForTheQuantitiesThatHaveOne)
{
    Form5& page = Open();
    ASSERT_TRUE(page.Selection1.UserClick());
    ASSERT_TRUE(page.Flow_Unit1.UserClick());
    // Only selections 0, 4 and 6 close the decimal point; its box keeps its tick while closed, so
    // closing hides the choice without clearing it.
    for (int selection = 0; selection < 7; ++selection) {
        ASSERT_TRUE(page.Selection1Combo.UserChoose(selection));
        const bool offered = selection != 0 && selection != 4 && selection != 6;
        EXPECT_EQ(page.Flow_Unit1.Enabled(), offered) << selection;
        EXPECT_EQ(page.Flow_Unit1Combo.Enabled(), offered) << selection;
        EXPECT_EQ(page.Flow_Unit1.Value(), 1);
    }

    // "Check ON/OFF" with display 2 on +TOTAL PULSE: its decimal point is ticked but closed.
    ASSERT_TRUE(page.Selection2.UserClick());
    // Display 2 is set to selection 4 and unticked, then chkCheck ticks all five boxes at once;
    // its decimal-point list still stays closed because selection 4 has none.
    ASSERT_TRUE(page.Selection2Combo.UserChoose(4));
    ASSERT_TRUE(page.Selection2.UserClick());
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::CheckBox* box : {&page.Selection1, &page.Selection2, &page.Flow_Unit1, &page.Flow_Unit2, &page.LCD_Check})
        EXPECT_EQ(box->Value(), 1) << box->Name();
    EXPECT_TRUE(page.Selection2Combo.Enabled());
    EXPECT_FALSE(page.Flow_Unit2Combo.Enabled());
}

TEST_F(DisplayPageTest, TheLightsOutTimeOpensWithOffOnly)
{
    Form5& page = Open();
    const auto timeOpen = [&page] {
        return page.cmbLCD_Time.Enabled() && page.lblLCD_Time.Enabled() && page.lblTimeUnit.Enabled();
    };
    ASSERT_TRUE(page.LCD_Check.UserClick());
    EXPECT_TRUE(page.optLCD[0].Enabled());
    EXPECT_FALSE(timeOpen());
    ASSERT_TRUE(page.optLCD[1].UserClick());
    EXPECT_TRUE(timeOpen());
    // Unticking the backlight box closes both options and the time; ticking it again reopens the
    // time because OFF is still chosen.
    ASSERT_TRUE(page.LCD_Check.UserClick());
    EXPECT_FALSE(page.optLCD[1].Enabled());
    EXPECT_FALSE(page.cmbLCD_Time.Enabled() || page.lblLCD_Time.Enabled() || page.lblTimeUnit.Enabled());
    ASSERT_TRUE(page.LCD_Check.UserClick());
    EXPECT_TRUE(timeOpen());
    ASSERT_TRUE(page.optLCD[0].UserClick());
    EXPECT_FALSE(page.cmbLCD_Time.Enabled() || page.lblLCD_Time.Enabled() || page.lblTimeUnit.Enabled());
}

TEST_F(DisplayPageTest, SetWritesTheOfferedFieldsInItsOrderThenReadsBack)
{
    Form5& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.Selection1Combo.UserChoose(0));  // velocity: no decimal point
    ASSERT_TRUE(page.Selection2Combo.UserChoose(2));
    ASSERT_TRUE(page.Flow_Unit2Combo.UserChoose(5));
    page.Flow_Unit1Combo.SetListIndex(3);  // kept, but not offered
    ASSERT_TRUE(page.optLCD[1].UserClick());
    ASSERT_TRUE(page.cmbLCD_Time.UserChoose(0));
    // A pending stop request, which Set is expected to clear.
    cx.monitor.gStopRequest = 1;
    Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());

    // The writes go display 1, display 2, its decimal point, then the backlight. Display 1's
    // decimal point is skipped because selection 0 has none, though its list holds index 3. OFF
    // sends mode 1 and time 0 as two registers in one frame.
    EXPECT_EQ(Sent(), (Lines{"00 10 00 C0 00 01 02 00 00", "00 10 00 C4 00 01 02 00 02", "00 10 00 C6 00 01 02 00 05",
                             "00 10 00 C8 00 02 04 00 01 00 00", kBlockRead}));
    EXPECT_EQ(sim::FieldValue(sim.converter, B::LCD_BACKLIGHT_MODE), 1);
    EXPECT_EQ(sim::FieldValue(sim.converter, B::LCD_BACKLIGHT_TIME), 0);
    EXPECT_EQ(page.Flow_Unit1Combo.ListIndex(), 3);  // the read-back fills a ticked closed box
    EXPECT_EQ(cx.monitor.gStopRequest, 0);
    EXPECT_EQ(recorder.lines, (Lines{kSetStarted, kSetDone}));
    EXPECT_TRUE(cx.script.Shown().empty());

    // ON is the mode word alone.
    ASSERT_TRUE(page.optLCD[0].UserClick());
    // Only the backlight is left ticked among the writes that are offered; display 1's
    // decimal-point box is still ticked, but selection 0 does not offer it, so it writes nothing.
    ASSERT_TRUE(page.Selection1.UserClick());
    ASSERT_TRUE(page.Selection2.UserClick());
    ASSERT_TRUE(page.Flow_Unit2.UserClick());
    Sent();
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{"00 10 00 C8 00 01 02 00 00", kBlockRead}));
}

TEST_F(DisplayPageTest, OffWithoutATimeSendsNothingButReadsBack)
{
    SetField(B::LCD_BACKLIGHT_MODE, 1);
    SetField(B::LCD_BACKLIGHT_TIME, 25);
    Form5& page = Open();
    ASSERT_TRUE(page.LCD_Check.UserClick());
    ASSERT_TRUE(page.optLCD[1].UserClick());
    Sent();
    // OFF with no time chosen skips the backlight write and raises no prompt; the closing read
    // still fills the time with the converter's 25.
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(Sent(), Lines{kBlockRead});
    EXPECT_TRUE(cx.script.Shown().empty());
    EXPECT_EQ(page.cmbLCD_Time.Text(), "25");
    EXPECT_EQ(Status(), kSetDone);
}

TEST_F(DisplayPageTest, PromptsNameTheFieldAndCancelEndsTheSet)
{
    struct Case {
        int passing;
        const char* prompt;
    };
    // passing counts the writes that succeed before the refused one. With every list on index 1,
    // all four display writes are offered, so the order is DISPLAY 1, DECIMAL POINT1, DISPLAY 2,
    // DECIMAL POINT2, then the backlight.
    const Case cases[] = {
        {0, "DISPLAY 1 :Data has not been set up"},
        {1, "DECIMAL POINT1:Data has not been set up"},
        {3, "DECIMAL POINT2:Data has not been set up"},
        {4, "LCD BACKLIGHT:Data has not been set up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        Form5& page = Open();
        ASSERT_TRUE(page.chkCheck.UserClick());
        for (ui::ComboBox* list : {&page.Selection1Combo, &page.Flow_Unit1Combo, &page.Selection2Combo, &page.Flow_Unit2Combo})
            ASSERT_TRUE(list->UserChoose(1));
        ASSERT_TRUE(page.optLCD[0].UserClick());
        Sent();
        // Each default Fault is spent on one write that still goes through, while the refusal
        // covers the first try and every retry, so the write at position passing fails outright.
        for (int i = 0; i < c.passing; ++i) sim.converter.FailNext(sim::Fault{});
        sim.converter.FailNext(sim::Fault::Refuse(0x03), 1 + cx.link.state.gRetryNo);
        cx.script.Reset();
        cx.script.AnswerMessage(MsgResult::Cancel);

        ASSERT_TRUE(page.SetParameter.UserClick());

        EXPECT_EQ(cx.script.Messages(), Lines{std::string(c.prompt) + "\r\nDoes it continue?"});
        EXPECT_EQ(cx.script.Shown()[0].style.icon, ui::MsgIcon::Question);
        // Cancel stops at once with no closing read: with passing 3, a retry count of 2 would give
        // 3 + 1 + 2 = 6 frames.
        EXPECT_EQ(Sent().size(), static_cast<std::size_t>(c.passing + 1 + cx.link.state.gRetryNo));
        EXPECT_EQ(Status(), kSetDone + "[REGISTER COUNT ERROR(03H)]");
        // Closing and clearing the store makes each case start from a fresh page rather than one
        // restored from the last case.
        Close();
        cx.gDisplayStore = {};
    }
}

TEST_F(DisplayPageTest, AWrongEchoedCountIsAFailedWriteAndOkGoesOn)
{
    Form5& page = Open();
    ASSERT_TRUE(page.Selection1.UserClick());
    ASSERT_TRUE(page.Selection1Combo.UserChoose(1));
    ASSERT_TRUE(page.Selection2.UserClick());
    ASSERT_TRUE(page.Selection2Combo.UserChoose(5));
    // The hook makes the converter echo a count of 0 for display 1's write and return no exception
    // code, so the reply is well formed but its count does not match.
    sim.converter.OnWrite(B::DISPLAY1_SELECT.address, 2, [](sim::Converter& c, std::uint16_t, std::span<const std::uint8_t>) {
        c.EchoInstead(0);
        return std::optional<std::uint8_t>();
    });
    Sent();
    cx.script.AnswerMessage(MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(cx.script.Messages(), Lines{"DISPLAY 1 :Data has not been set up\r\nDoes it continue?"});
    // After OK the sequence goes on to display 2 and the closing read, and the status ends with no
    // reason text.
    EXPECT_EQ(Sent(), (Lines{"00 10 00 C0 00 01 02 00 01", "00 10 00 C4 00 01 02 00 05", kBlockRead}));
    EXPECT_EQ(Status(), kSetDone);
}

TEST_F(DisplayPageTest, ReadFillsTheTickedFieldsAndClearsWhatItCannotShow)
{
    struct Case {
        int select;
        int mode;
        int time;
        int shownSelect;
        bool on, off;
        int shownTime;
    };
    // Selection 7, mode 2, time 120 and -1 in each field all lie outside their lists; each such
    // field shows no choice, and with neither option chosen the time stays closed.
    const Case cases[] = {
        {0, 0, 10, 0, true, false, 10},
        {6, 1, 99, 6, false, true, 99},
        {7, 2, 120, -1, false, false, -1},
        {-1, -1, -1, -1, false, false, -1},
    };
    Form5& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        SetField(B::DISPLAY1_SELECT, c.select);
        SetField(B::DISPLAY1_DECIMAL_POINT, 2);
        SetField(B::LCD_BACKLIGHT_MODE, c.mode);
        SetField(B::LCD_BACKLIGHT_TIME, c.time);
        Sent();
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ(Sent(), Lines{kBlockRead});
        EXPECT_EQ(page.Selection1Combo.ListIndex(), c.shownSelect);
        EXPECT_EQ(page.Flow_Unit1Combo.ListIndex(), 2);  // filled even while closed
        EXPECT_EQ(page.optLCD[0].Value(), c.on);
        EXPECT_EQ(page.optLCD[1].Value(), c.off);
        EXPECT_EQ(page.cmbLCD_Time.ListIndex(), c.shownTime);
        // The time list opens only when the read chose OFF, yet mode 0 with time 10 still shows 10
        // in the closed list.
        EXPECT_EQ(page.cmbLCD_Time.Enabled(), c.off);
        // chkCheck ticks display 2, and this test never sets it, so every read shows the
        // converter's starting selection.
        EXPECT_EQ(page.Selection2Combo.Text(), "+TOTAL(ACTUAL)");
        EXPECT_EQ(Status(), kReadDone);
    }

    // Unticked fields keep what they show; a failed read changes nothing.
    ASSERT_TRUE(page.Selection2.UserClick());
    SetField(B::DISPLAY2_SELECT, 1);
    // The CRC fault covers the first try and every retry, so this read fails outright and the time
    // stays at the last case's -1.
    sim.converter.FailNext(sim::Fault::CorruptCrc(), 1 + cx.link.state.gRetryNo);
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.cmbLCD_Time.ListIndex(), -1);
    EXPECT_EQ(Status(), kReadDone + "[CRC ERROR]");
    // With the faults spent this read succeeds, yet the unticked display 2 keeps +TOTAL(ACTUAL)
    // instead of the converter's new 1.
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.Selection2Combo.Text(), "+TOTAL(ACTUAL)");
    EXPECT_EQ(page.cmbLCD_Time.ListIndex(), -1);
}

TEST_F(DisplayPageTest, TheStoreKeepsThePageAcrossCloseAndReopen)
{
    Form5& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.optLCD[1].UserClick());
    ASSERT_TRUE(page.cmbLCD_Time.UserChoose(30));
    // Close writes the page into cx.gDisplayStore as text: list indices, "1" for the OFF option,
    // and the minutes.
    Close();
    const DisplayStore& s = cx.gDisplayStore;
    EXPECT_EQ((Lines{s.Display1SelectData, s.Display1DecimalPointData, s.Display2SelectData, s.Display2DecimalPointData,
                     s.LcdBacklightMode, s.LcdBacklightTime}),
              (Lines{"1", "3", "3", "4", "1", "30"}));

    // Reopened: choices come back, ticks do not, and nothing is open.
    Form5& again = Open();
    // Display 2's decimal point comes back as index 4, OFF stays chosen and the time shows 30, but
    // every box is unticked, so all of them stay closed.
    EXPECT_EQ(again.Flow_Unit2Combo.ListIndex(), 4);
    EXPECT_TRUE(again.optLCD[1].Value());
    EXPECT_EQ(again.cmbLCD_Time.Text(), "30");
    EXPECT_FALSE(again.cmbLCD_Time.Enabled());
    EXPECT_FALSE(again.optLCD[1].Enabled());
    EXPECT_EQ(again.LCD_Check.Value(), 0);
    Close();

    // Neither option kept, a time kept; empty or "-1" lists show no choice and are kept as "-1".
    cx.gDisplayStore = {};
    cx.gDisplayStore.Display1SelectData = "-1";
    cx.gDisplayStore.Display2SelectData = "4";
    cx.gDisplayStore.LcdBacklightTime = "15";
    // With the mode stored empty, neither option is chosen and the kept time shows while closed;
    // display 1 has no choice, which leaves its decimal-point box open, while display 2's stored 4
    // closes it.
    Form5& kept = Open();
    EXPECT_FALSE(kept.optLCD[0].Value() || kept.optLCD[1].Value());
    EXPECT_EQ(kept.cmbLCD_Time.Text(), "15");
    EXPECT_FALSE(kept.cmbLCD_Time.Enabled());
    EXPECT_TRUE(kept.Flow_Unit1.Enabled());
    EXPECT_FALSE(kept.Flow_Unit2.Enabled());  // +TOTAL PULSE has no decimal point
    // Taihi_FormN writes the page back into the store; s still refers to that store, so the check
    // sees the values just written.
    kept.Taihi_FormN();
    EXPECT_EQ((Lines{s.Display1SelectData, s.Display1DecimalPointData, s.LcdBacklightMode}), (Lines{"-1", "-1", ""}));
}

TEST_F(DisplayPageTest, AUserSettingsFileReachesAPageNeverShownAndCarriesItBack)
{
    TempDir dir;
    const std::string file = dir.File("plant.ini");
    // The file leaves out display 2 and its decimal point, so the page shows no choice for them.
    WriteFile(file, "[DISPLAY]\nDISPLAY1_SELECT_Data=5\nDISPLAY1_DECIMAL_POINT_Data=6\n"
                                  "LCD_BACKLIGHT_MODE=1\nLCD_BACKLIGHT_TIME=45\n");
    cx.script.AnswerFile(file);
    // readparam carries the file named by the scripted dialog to a page never shown; Open then
    // shows 5 as "-TOTAL(ACTUAL)", 6 as "*******." and mode 1 as OFF.
    ASSERT_TRUE(main.readparam.UserClick());
    Form5& page = Open();
    EXPECT_EQ(page.Selection1Combo.Text(), "-TOTAL(ACTUAL)");
    EXPECT_EQ(page.Flow_Unit1Combo.Text(), "*******.");
    EXPECT_EQ(page.Selection2Combo.ListIndex(), -1);
    EXPECT_TRUE(page.optLCD[1].Value());
    EXPECT_EQ(page.cmbLCD_Time.Text(), "45");

    ASSERT_TRUE(page.LCD_Check.UserClick());
    ASSERT_TRUE(page.optLCD[0].UserClick());
    const std::string saved = dir.File("saved.ini");
    cx.script.AnswerFile(saved);
    // setParam writes what the page now holds to the second file: the absent display 2 goes out as
    // "-1", the switch to ON as "0", and the time keeps 45.
    ASSERT_TRUE(main.setParam.UserClick());
    const auto key = [&saved](const char* name) { return IniValue(saved, "DISPLAY", name); };
    EXPECT_EQ(key("DISPLAY1_SELECT_Data"), "5");
    EXPECT_EQ(key("DISPLAY2_SELECT_Data"), "-1");
    EXPECT_EQ(key("LCD_BACKLIGHT_MODE"), "0");
    EXPECT_EQ(key("LCD_BACKLIGHT_TIME"), "45");
}

}  // namespace
}  // namespace qv::test
