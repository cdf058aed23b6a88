// The system page as a user meets it: "Check ON/OFF" in both modes, the listing box, the
// page store, and Read in normal and service mode against the simulated converter.

#include <gtest/gtest.h>

#include <algorithm>

#include "link/blocks/range_block.h"
#include "link/blocks/system_block.h"
#include "link/blocks/version_text_block.h"
#include "verification/csv_report_window.h"
#include "verification/verification_window.h"
#include "block_values.h"
#include "system_page_fixture.h"
#include "version_registers.h"

namespace qv::test {
namespace {

const std::string kSystemRead = "00 03 01 00 00 03";
// The three unit reads follow every read of the unit system.
const std::string kUnitReads[] = {"00 03 00 02 00 01", "00 03 00 04 00 01", "00 03 00 40 00 01"};
const std::string kVersionRead = "00 04 00 86 00 07";
const std::string kTypeRead = "00 04 00 94 00 04";
const std::string kSpecRead = "00 03 01 48 00 01";
const std::string kReadStarted = "Reading of system was started";
// Ends in a blank; a failure text is appended to it.
const std::string kReadDone = "Reading of system was completed ";

TEST_F(SystemPageTest, CheckOnOffOutsideServiceModeLeavesTheCodeAndTheListingAlone)
{
    Form6& page = Open();
    EXPECT_EQ(page.Caption(), "SYSTEM");
    // The SPEC frame and the system mode frame are hidden outside service mode.
    EXPECT_FALSE(page.FrameSiyou[7].Visible());
    EXPECT_FALSE(page.fraSystemMode.Visible());
    // Ticking the listing box opens its label, file name and save button.
    ASSERT_TRUE(page.Read_All_Set_Data.UserClick());
    EXPECT_TRUE(page.Label3.Enabled() && page.FileName.Enabled() && page.Save_As.Enabled());

    // The first click ticks the four boxes but not SPEC outside service mode, and leaves the
    // listing box ticked.
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::CheckBox* box : {&page.LANGUAGE, &page.UNIT_SYSTEM, &page.IDNUM_CONFIGCheck, &page.chkVersionInfo})
        EXPECT_EQ(box->Value(), 1) << box->Name();
    EXPECT_EQ(page.SPEC.Value(), 0);
    EXPECT_EQ(page.Read_All_Set_Data.Value(), 1);
    EXPECT_TRUE(page.LANGUAGECombo.Enabled() && page.UNIT_SYSTEMCombo.Enabled() && page.IDNUM_CONFIGText.Enabled());

    // The second click unticks every box, the listing box too, and closes what they opened.
    ASSERT_TRUE(page.chkCheck.UserClick());
    for (ui::CheckBox* box : {&page.LANGUAGE, &page.UNIT_SYSTEM, &page.IDNUM_CONFIGCheck, &page.chkVersionInfo,
                              &page.Read_All_Set_Data})
        EXPECT_EQ(box->Value(), 0) << box->Name();
    for (ui::Control* off : {static_cast<ui::Control*>(&page.Label3), static_cast<ui::Control*>(&page.FileName),
                             static_cast<ui::Control*>(&page.Save_As), static_cast<ui::Control*>(&page.LANGUAGECombo),
                             static_cast<ui::Control*>(&page.IDNUM_CONFIGText)})
        EXPECT_FALSE(off->Enabled()) << off->Name();

    // Ticking opens the file name (and the ID) while the listing box stays as it was.
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(page.Read_All_Set_Data.Value(), 0);
    EXPECT_TRUE(page.FileName.Enabled());
    // The label and the save button follow the listing box, which stays unticked.
    EXPECT_FALSE(page.Label3.Enabled());
    EXPECT_FALSE(page.Save_As.Enabled());
}

TEST_F(SystemPageTest, CheckOnOffInServiceModeTicksTheCodeInItsShownFrame)
{
    UseServiceMode();
    Form6& page = Open();
    EXPECT_TRUE(page.FrameSiyou[7].Visible());
    ASSERT_TRUE(page.chkCheck.UserClick());
    EXPECT_EQ(page.SPEC.Value(), 1);
    EXPECT_TRUE(page.SPEC_Combo.Enabled());
    // The SPEC list holds ten codes; index 5 is 6801.
    ASSERT_EQ(page.SPEC_Combo.ListCount(), 10);
    EXPECT_EQ(page.SPEC_Combo.List(0), "7001");
    EXPECT_EQ(page.SPEC_Combo.List(5), "6801");
    ASSERT_TRUE(page.chkCheck.UserClick());
    // Unticking clears SPEC but leaves its frame shown.
    EXPECT_EQ(page.SPEC.Value(), 0);
    EXPECT_TRUE(page.FrameSiyou[7].Visible());
}

TEST_F(SystemPageTest, TheVerificationButtonsOpenTheirWindowsAndSendNothing)
{
    Form6& page = Open();
    EXPECT_EQ(page.fraVeri.Caption(), "BENCHMARK && VERIFICATION CERTIFICATE");
    EXPECT_EQ(page.cmdVeriCsv.Caption(), "CSV -> BENCHMARK && VERIFICATION");
    Sent();
    ASSERT_TRUE(page.cmdVeri.UserClick());
    ASSERT_NE(cx.forms.IfLoaded<frmVerification>(), nullptr);
    // While one verification window is loaded, the other button stays disabled until it closes.
    EXPECT_FALSE(page.cmdVeriCsv.Enabled());  // one verification window at a time
    ASSERT_TRUE(cx.forms.IfLoaded<frmVerification>()->UserClose());
    EXPECT_TRUE(page.cmdVeriCsv.Enabled());
    ASSERT_TRUE(page.cmdVeriCsv.UserClick());
    ASSERT_NE(cx.forms.IfLoaded<frmVerificationCSV>(), nullptr);
    EXPECT_FALSE(page.cmdVeri.Enabled());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SystemPageTest, ReadAndSetDoNothingWithoutATickedBox)
{
    Form6& page = Open();
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_TRUE(Sent().empty());
    // Nothing ticked means no frames, no status lines and no change of mouse pointer.
    EXPECT_TRUE(recorder.lines.empty());
    EXPECT_TRUE(recorder.pointers.empty());
}

TEST_F(SystemPageTest, ReadShowsTheTickedFieldsAndKeepsTheUnitsCurrent)
{
    // The language word is set directly in the converter's holding space; the value 2 shows as
    // GERMAN.
    sim.converter.SetWord(sim::Space::Holding, SystemSettingBlock::LANGUAGE.address, 2);
    SetField(SystemSettingBlock::ID_NUMBER, 12);
    cx.gRangeStore.FullScale1Unit = "[L/s]";
    // The unit reads must replace this range kind with the converter's, 1 here, and clear the
    // stored full-scale unit.
    cx.units.gRangeKind = 0;
    Form6& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    Sent();
    for (int read = 0; read < 2; ++read) {  // the unit reads follow every read of the unit system
        recorder.lines.clear();
        ASSERT_TRUE(page.ReadParameter.UserClick());
        EXPECT_EQ(Sent(), (Lines{kSystemRead, kUnitReads[0], kUnitReads[1], kUnitReads[2], kVersionRead, kTypeRead}));
    }
    EXPECT_EQ(page.UNIT_SYSTEMCombo.Text(), "METRIC");
    EXPECT_EQ(page.LANGUAGECombo.Text(), "GERMAN");
    // The ID is shown with four digits, so 12 appears as "0012".
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "0012");
    EXPECT_EQ(page.CONTROL_BOARDText.Text(), sim::kSoftwareVersion);
    EXPECT_EQ(page.txtType.Text(), "QVC-2000");
    EXPECT_EQ(cx.app.gConvLang, 2);
    EXPECT_EQ(main.StatusBar1.PanelText(2), "GERMAN");
    EXPECT_EQ(main.StatusBar1.PanelText(3), "METRIC");
    EXPECT_EQ(cx.units.gRangeKind, 1);
    EXPECT_EQ(cx.gRangeStore.FullScale1Unit, "");
    EXPECT_EQ(recorder.lines, (Lines{kReadStarted, kReadDone}));
    EXPECT_EQ(cx.app.gBusy, 0);
}

TEST_F(SystemPageTest, ReadInServiceModeReadsTheCodeAndShowsOnlyCodesItKnows)
{
    UseServiceMode();
    Form6& page = Open();
    ASSERT_TRUE(page.SPEC.UserClick());
    // 6851 is index 7, a code not in the list shows no choice, and 7001 is index 0.
    for (const auto& [code, shown] : {std::pair{6851, 7}, std::pair{1234, -1}, std::pair{7001, 0}}) {
        SetField(SpecCode, code);
        Sent();
        ASSERT_TRUE(page.ReadParameter.UserClick());
        // With only SPEC ticked, Read sends the system block read and the code read.
        EXPECT_EQ(Sent(), (Lines{kSystemRead, kSpecRead}));
        EXPECT_EQ(page.SPEC_Combo.ListIndex(), shown) << code;
    }
}

TEST_F(SystemPageTest, AFailedSystemReadKeepsItsFieldsReadsTheRestAndEndsWithTheFirstFailure)
{
    UseServiceMode();
    Form6& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    // A first read fills the fields; the new values set after it must not appear when the system
    // read fails.
    ASSERT_TRUE(page.ReadParameter.UserClick());
    SetField(SystemSettingBlock::ID_NUMBER, 77);
    SetField(SpecCode, 6802);
    // The refusal covers all four tries of the system block read, which shows up as four sends
    // below.
    FailNextTransaction(sim::Fault::Refuse(0x02));
    Sent();
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(Sent(), (Lines{kSystemRead, kSystemRead, kSystemRead, kSystemRead, kSpecRead, kVersionRead, kTypeRead}));
    // The ID keeps "0001" from the first read rather than 77, while the code read still runs and
    // shows 6802.
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "0001");
    EXPECT_EQ(page.SPEC_Combo.Text(), "6802");
    EXPECT_EQ(Status(), kReadDone + "[ADDRESS ERROR(02H)]");
    // A failed read ends with the first failure in the status and shows no message box.
    EXPECT_TRUE(cx.script.Shown().empty());
}

TEST_F(SystemPageTest, AUnitReadFailsOnlyWhenItsTransactionFails)
{
    // The range kind reads FFFFh, which a unit read returns as -1, as it returns a failure.
    struct Case {
        const char* name;
        int unansweredTries;
        std::string status;
    };
    // FFFFh in the range kind makes the unit read return -1 even when the read succeeds.
    sim.converter.SetWord(sim::Space::Holding, RangeSettingBlock::RANGE_KIND.address, 0xFFFF);
    Form6& page = Open();
    // Only the unit system is ticked, so its unit reads follow the block read.
    ASSERT_TRUE(page.UNIT_SYSTEM.UserClick());
    for (const Case& c :
         {Case{"answered at the retry", 1, kReadDone}, Case{"never answered", 4, kReadDone + "[NO RESPONSE ERROR]"}}) {
        SCOPED_TRACE(c.name);
        Sent();
        sim.converter.FailNext(sim::Fault{});  // the system block
        sim.converter.FailNext(sim::Fault::Silence(), c.unansweredTries);
        ASSERT_TRUE(page.ReadParameter.UserClick());
        Lines expected = {kSystemRead};
        // The range kind read is sent min(unanswered + 1, 4) times: one missed try gives 2 sends,
        // and four give the first try plus three retries; the other two unit reads still follow.
        expected.insert(expected.end(), static_cast<std::size_t>(std::min(c.unansweredTries + 1, 4)), kUnitReads[0]);
        expected.insert(expected.end(), {kUnitReads[1], kUnitReads[2]});
        EXPECT_EQ(Sent(), expected);
        // The status shows an error only when every try went unanswered, not for the -1 value.
        EXPECT_EQ(Status(), c.status);
    }
}

TEST_F(SystemPageTest, ValuesWithoutAListEntryShowNoChoiceAndLeaveThePanels)
{
    sim.converter.SetWord(sim::Space::Holding, SystemSettingBlock::UNIT_SYSTEM.address, 5);
    sim.converter.SetWord(sim::Space::Holding, SystemSettingBlock::LANGUAGE.address, 9);
    // The panels are set beforehand, so it can be seen that values without a list entry leave them
    // as they were.
    main.StatusBar1.SetPanelText(2, "ENGLISH");
    main.StatusBar1.SetPanelText(3, "METRIC");
    Form6& page = Open();
    ASSERT_TRUE(page.chkCheck.UserClick());
    ASSERT_TRUE(page.ReadParameter.UserClick());
    EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), -1);
    EXPECT_EQ(page.LANGUAGECombo.ListIndex(), -1);
    EXPECT_EQ(main.StatusBar1.PanelText(2), "ENGLISH");
    EXPECT_EQ(main.StatusBar1.PanelText(3), "METRIC");
    EXPECT_EQ(Status(), kReadDone);
}

TEST_F(SystemPageTest, TheStoreComesBackWhenThePageLoadsAndKeepsTheIdWithFourDigits)
{
    SystemDispStore& s = cx.gSystemDispStore;
    // LangFlag "2" shows GERMAN, an empty UnitFlag shows no choice, and SpecNo "5" selects list
    // index 5, 6801.
    s = {.LangFlag = "2", .UnitFlag = "", .Type = "QVC-2000", .Version = "Ver.1", .IdNo = "12", .SpecNo = "5"};
    Form6& page = Open();
    EXPECT_EQ(page.LANGUAGECombo.Text(), "GERMAN");
    EXPECT_EQ(page.UNIT_SYSTEMCombo.ListIndex(), -1);
    EXPECT_EQ(page.txtType.Text(), "QVC-2000");
    EXPECT_EQ(page.CONTROL_BOARDText.Text(), "Ver.1");
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "12");
    EXPECT_EQ(page.SPEC_Combo.Text(), "6801");

    // On close, " 7.9 " is stored as "0008": trimmed, rounded and padded to four digits.
    page.IDNUM_CONFIGText.SetText(" 7.9 ");
    page.LANGUAGECombo.SetListIndex(-1);
    ASSERT_TRUE(page.UserClose());
    // A list with no choice is stored as "-1".
    EXPECT_EQ(s.LangFlag, "-1");
    EXPECT_EQ(s.UnitFlag, "-1");
    EXPECT_EQ(s.IdNo, "0008");
    // SpecNo keeps "5" when the SPEC list was not touched.
    EXPECT_EQ(s.SpecNo, "5");

    // An empty ID stays empty, -3 becomes "-0003", and a text that is not a number is kept as
    // typed.
    for (const auto& [typed, kept] : {std::pair{"", ""}, std::pair{"-3", "-0003"}, std::pair{"1.2.3", "1.2.3"}}) {
        Form6& again = Open();
        again.IDNUM_CONFIGText.SetText(typed);
        ASSERT_TRUE(again.UserClose());
        EXPECT_EQ(s.IdNo, kept) << typed;
    }
}

TEST_F(SystemPageTest, TheIdEntryTakesNumbersOnly)
{
    Form6& page = Open();
    ASSERT_TRUE(page.IDNUM_CONFIGCheck.UserClick());
    // The entry takes four characters at most, so "12345" becomes "1234".
    ASSERT_TRUE(page.IDNUM_CONFIGText.UserReplaceText("12345"));
    EXPECT_EQ(page.IDNUM_CONFIGText.Text(), "1234");
    // "1a" is accepted into the entry; the check runs only when the focus leaves it.
    ASSERT_TRUE(page.IDNUM_CONFIGText.UserReplaceText("1a"));
    cx.script.AnswerMessage(ui::MsgResult::Ok);
    Sent();
    page.ReadParameter.UserClick();  // the check puts the focus back: the click is lost
    EXPECT_EQ(cx.script.Messages(), Lines{"Any data other than a number is not allowed"});
    EXPECT_TRUE(page.IDNUM_CONFIGText.HasFocus());
    // The lost click sends nothing.
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace qv::test
