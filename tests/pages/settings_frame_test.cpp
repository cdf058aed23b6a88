// The settings frame carries more than the process page: write steps whose condition, address
// and data the page gives (two words from several controls, an address chosen when the step
// comes up), prompts with a sub-item or without a blank, option-pair and unit-caption bindings
// of the page store, and the whole Set/Read/Save sequence on a tab of a window of its own with
// its own status bar. Driven as a user does against the simulated converter.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "block_values.h"
#include "link/comm_port.h"
#include "link/comm_proc.h"
#include "link/convert.h"
#include "link/register_block.h"
#include "pages/settings_page.h"
#include "shell/main_window.h"
#include "sim_context.h"
#include "ui/control_array.h"

namespace qv {
namespace {

using Lines = std::vector<std::string>;

namespace TestBlock {
constexpr auto H = RegisterSpace::Holding;
constexpr Field SELECT{"SELECT", H, 192, FieldKind::List};
constexpr Field MODE{"MODE", H, 200, FieldKind::List};
constexpr Field TIME{"TIME", H, 202, FieldKind::List};
constexpr Field kFields[] = {SELECT, MODE, TIME};
constexpr RegisterBlock kBlock{"TestBlock", H, 192, 6, kFields};
}  // namespace TestBlock

// A page in the display page's place (Form5): a list field, a backlight field whose box
// governs two options and a time list, a numeric field with a unit label.
class TestPage : public SettingsPage {
public:
    explicit TestPage(Context& cx)
        : SettingsPage(cx, "Form5", {.setStartText = 3995, .setEndText = 4005, .readStartText = 4015, .readEndText = 4025})
    {
        for (const char* entry : {"A", "B", "C", "D"}) Select.AddItem(entry);
        for (int minutes = 0; minutes < 100; ++minutes) Time.AddItem(std::to_string(minutes));
        SettingsFrame& f = frame_;
        f.AddListField(SelectBox, Select);
        f.AddBoxField(LcdBox, [this] {
            Option[0].SetEnabled(Ticked(LcdBox));
            Option[1].SetEnabled(Ticked(LcdBox));
        });
        f.AddTextField(SpanBox, SpanText);

        f.AddWrite(f.ListStep({2100}, SelectBox, Select, TestBlock::SELECT.address));
        f.AddWrite({.item = {4961, 0, ""},
                    .due = [this] { return Ticked(LcdBox) && Option[0].Value(); },
                    .address = TestBlock::MODE.address,
                    .data = [] { return WriteData{0, 0}; }});
        f.AddWrite({.item = {4961, 0, ""},
                    .due = [this] { return Ticked(LcdBox) && Option[1].Value() && Chosen(Time); },
                    .address = TestBlock::MODE.address,
                    .data = [this] { return WriteData{0, 1, 0, static_cast<std::uint8_t>(Time.ListIndex())}; }});
        // The address follows the option set when the step comes up.
        f.AddWrite({.item = {200, 243},
                    .due = [this] { return Ticked(SpanBox) && Filled(SpanText); },
                    .addressNow = [this] { return Option[0].Value() ? std::uint16_t{96} : std::uint16_t{104}; },
                    .data = [this] {
                        const auto bytes = IntToBytes(static_cast<std::int32_t>(frame_.NumberIn(SpanText, 740)));
                        return WriteData(bytes.begin(), bytes.end());
                    }});

        DisplayStore& s = cx_.gDisplayStore;
        f.BindList(s.Display1SelectData, Select);
        f.BindOptions(s.LcdBacklightMode, Option[0], Option[1], {.neither = "", .otherTextClears = true});
        f.BindList(s.LcdBacklightTime, Time);
        f.BindText(s.Display2SelectData, SpanText);
        f.BindUnit(s.Display2DecimalPointData, Unit,
                   {.current = [] { return std::string("m3/h"); },
                    .fixed = [this]() -> std::optional<std::string> {
                        if (cx_.gDisplayStore.Display1DecimalPointData == "0") return "m/s";
                        return std::nullopt;
                    }});
        onLoad = [this] { frame_.SetteiHannei(); };
    }

    ui::CheckBox SelectBox{*this, "SelectBox"};
    ui::ComboBox Select{*this, "Select"};
    ui::CheckBox LcdBox{*this, "LcdBox"};
    ui::ControlArray<ui::OptionButton> Option{*this, "Option", {0, 1}};
    ui::ComboBox Time{*this, "Time"};
    ui::CheckBox SpanBox{*this, "SpanBox"};
    ui::TextBox SpanText{*this, "SpanText"};
    ui::Label Unit{*this, "Unit"};

    using SettingsPage::frame_;

private:
    void ReadFields() override
    {
        const auto data = frame_.ReadBlock(TestBlock::kBlock);
        if (!data) return;
        if (Ticked(SelectBox)) frame_.SelectFromDevice(Select, data->Int(TestBlock::SELECT), 2100);
        if (Ticked(LcdBox)) Option[data->Int(TestBlock::MODE) == 0 ? 0 : 1].SetValue(true);
    }
};

struct Desk {
    sim::SimContext sim;
    Context& cx = sim.ctx;
    MDIForm1& main = cx.forms.Get<MDIForm1>();

    Desk()
    {
        cx.app.gLangOffset = 5000;
        cx.app.gFontName = "Arial";
        main.Show();
    }
    TestPage& Page()
    {
        TestPage& page = cx.forms.Get<TestPage>();
        page.Show();
        return page;
    }
    Lines Sent()
    {
        return sim.TakeRequests();
    }
    std::string Status(ui::StatusBar& bar) const
    {
        const std::string& line = bar.PanelText(1);
        return line.substr(std::min(line.size(), std::string("2026/12/14 05:39:25 ").size()));
    }
};

TEST(SettingsFrame, ABacklightOffIsOneTwoWordWriteAndItsPromptHasNoBlankBeforeTheNotSetText)
{
    Desk d;
    TestPage& page = d.Page();
    ASSERT_TRUE(page.LcdBox.UserClick());
    ASSERT_TRUE(page.Option[1].UserClick());
    ASSERT_TRUE(page.Time.UserChoose(15));
    d.Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(d.Sent(), (Lines{"00 10 00 C8 00 02 04 00 01 00 0F", "00 03 00 C0 00 06"}));
    EXPECT_EQ(sim::FieldValue(d.sim.converter, TestBlock::TIME), 15);
    EXPECT_EQ(d.Status(d.main.StatusBar1), "Setting of display was completed ");

    d.sim.converter.FailNext(sim::Fault::Refuse(0x02), 1 + d.cx.link.state.gRetryNo);
    d.cx.script.AnswerMessage(ui::MsgResult::Cancel);
    ASSERT_TRUE(page.SetParameter.UserClick());
    EXPECT_EQ(d.cx.script.Messages().back(), "LCD BACKLIGHT:Data has not been set up\r\nDoes it continue?");
    EXPECT_EQ(d.Sent().size(), 1u + d.cx.link.state.gRetryNo);  // no read-back after Cancel
    EXPECT_EQ(d.Status(d.main.StatusBar1), "Setting of display was completed [ADDRESS ERROR(02H)]");
}

TEST(SettingsFrame, AStepTakesItsAddressWhenItComesUpAndItsPromptNamesItemAndSubItem)
{
    Desk d;
    TestPage& page = d.Page();
    ASSERT_TRUE(page.SpanBox.UserClick());
    ASSERT_TRUE(page.SpanText.UserReplaceText("7"));
    d.Sent();

    ASSERT_TRUE(page.SetParameter.UserClick());  // no option set: the second address
    ASSERT_TRUE(page.Option[0].UserClick());
    d.sim.converter.FailNext(sim::Fault::Silence(), 1 + d.cx.link.state.gRetryNo);
    d.cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(page.SetParameter.UserClick());

    const Lines sent = d.Sent();
    EXPECT_EQ(sent.front(), "00 10 00 68 00 01 02 00 07");
    EXPECT_EQ(sent.at(2), "00 10 00 60 00 01 02 00 07");
    EXPECT_EQ(d.cx.script.Messages().back(), "DO1 OUT FLOW SWITCH :Data has not been set up\r\nDoes it continue?");
    EXPECT_EQ(sent.back(), "00 03 00 C0 00 06");  // OK: the read-back still runs
}

TEST(SettingsFrame, StoreBindingsOfListsOptionsAndUnitCaptions)
{
    struct Case {
        const char* select;  // stored list text
        int index;           // the list's choice after SetteiHannei
        const char* kept;    // what Taihi_FormN stores back
    };
    const Case cases[] = {
        {"", -1, "-1"}, {"-1", -1, "-1"}, {"2", 2, "2"}, {" 2 ", 2, "2"},
        {"2.5", 2, "2"},  // rounded to the even neighbour
        {"2.6", 3, "3"}, {"4", -1, "-1"}, {"x", -1, "-1"}, {"40000", -1, "-1"},
    };
    for (const Case& c : cases) {
        Desk d;
        d.cx.gDisplayStore.Display1SelectData = c.select;
        TestPage& page = d.Page();
        EXPECT_EQ(page.Select.ListIndex(), c.index) << c.select;
        page.Taihi_FormN();
        EXPECT_EQ(d.cx.gDisplayStore.Display1SelectData, c.kept) << c.select;
    }

    Desk d;
    DisplayStore& s = d.cx.gDisplayStore;
    TestPage& page = d.Page();
    s.LcdBacklightMode = "1";
    page.SetteiHannei();
    EXPECT_TRUE(page.Option[1].Value());
    s.LcdBacklightMode = "7";  // another text clears both on this page
    page.SetteiHannei();
    EXPECT_FALSE(page.Option[0].Value() || page.Option[1].Value());
    page.Taihi_FormN();
    EXPECT_EQ(s.LcdBacklightMode, "");

    // A stored "0" is the current unit in brackets; the fixed rule wins in SetteiHannei only.
    s.Display2DecimalPointData = "0";
    page.SetteiHannei();
    EXPECT_EQ(page.Unit.Caption(), "[m3/h]");
    s.Display1DecimalPointData = "0";
    page.SetteiHannei();
    EXPECT_EQ(page.Unit.Caption(), "m/s");
    page.frame_.RestoreUnitLabels();
    EXPECT_EQ(page.Unit.Caption(), "[m3/h]");
    s.Display2DecimalPointData = "";
    page.Unit.SetCaption("[L/s]");
    page.frame_.RestoreUnitLabels();  // "" leaves the label
    EXPECT_EQ(page.Unit.Caption(), "[L/s]");
}

// The transit-time page's way: the frame's buttons on a tab of a window of its own, texts in
// the window's own status bar, the prompt's second text 4140, and Read reporting a port that
// does not open in the main window's bar with a plain box.
class TabWindow : public ui::Form {
public:
    explicit TabWindow(Context& cx) : Form(cx.windows, "Form11", ui::FormKind::TopLevel), cx_(cx)
    {
        StatusBar2.AddPanel(ui::PanelStyle::Text, 8000);
        for (const char* entry : {"BURST 1", "BURST 2"}) Send.AddItem(entry);
        frame_.AddListField(SendBox, Send);
        frame_.AddWrite(frame_.ListStep({1730}, SendBox, Send, 280));
    }

private:
    Context& cx_;

public:
    ui::TabStrip SSTab1{*this, "SSTab1"};
    ui::CommandButton SetParameter{*this, "SetParameter", ui::Place{SSTab1, 0}};
    ui::CommandButton ReadParameter{*this, "ReadParameter", ui::Place{SSTab1, 0}};
    ui::CommandButton SaveParameter{*this, "SaveParameter", ui::Place{SSTab1, 0}};
    ui::CheckBox chkCheck{*this, "chkCheck", ui::Place{SSTab1, 0}};
    ui::CheckBox SendPatternCheck{*this, "SendPatternCheck", ui::Place{SSTab1, 0}};
    ui::ComboBox SendPatternCombo{*this, "SendPatternCombo", ui::Place{SSTab1, 0}};
    ui::StatusBar StatusBar2{*this, "StatusBar2"};
    ui::CheckBox& SendBox = SendPatternCheck;
    ui::ComboBox& Send = SendPatternCombo;
    int reads = 0;
    SettingsFrame frame_{cx_,
                         *this,
                         {SetParameter, ReadParameter, SaveParameter, chkCheck},
                         {.setStartText = 3990,
                          .setEndText = 4000,
                          .readStartText = 4010,
                          .readEndText = 4020,
                          .setClearsStopRequest = false,
                          .readClearsStopRequest = true,
                          .notSetText = 4140,
                          .statusBar = &StatusBar2,
                          .readPortFailureIcon = ui::MsgIcon::None,
                          .readPortFailureOnMainBar = true,
                          .readFields = [this] { ++reads; }}};
};

TEST(SettingsFrame, OnATabOfAWindowOfItsOwnTheSequenceWritesToThatWindowsStatusBar)
{
    Desk d;
    auto& window = d.cx.forms.Get<TabWindow>();
    window.Show();
    ASSERT_TRUE(window.SendPatternCheck.UserClick());
    ASSERT_TRUE(window.SendPatternCombo.UserChoose(1));
    d.main.StatusBar1.SetPanelText(1, "untouched");
    d.cx.monitor.gStopRequest = 1;
    d.Sent();

    ASSERT_TRUE(window.SetParameter.UserClick());
    EXPECT_EQ(d.Sent(), Lines{"00 10 01 18 00 01 02 00 01"});
    EXPECT_EQ(window.reads, 1);  // the read-back
    EXPECT_EQ(d.Status(window.StatusBar2), "Setting of detailed setup was completed ");
    EXPECT_EQ(d.main.StatusBar1.PanelText(1), "untouched");
    EXPECT_EQ(d.cx.monitor.gStopRequest, 0);  // cleared by the read-back's Read, not by Set

    d.sim.converter.FailNext(sim::Fault::Silence(), 1 + d.cx.link.state.gRetryNo);
    d.cx.script.AnswerMessage(ui::MsgResult::Cancel);
    ASSERT_TRUE(window.SetParameter.UserClick());
    EXPECT_EQ(d.cx.script.Messages().back(), "TRANS. PATTERN A setup was not completed\r\nDoes it continue?");
    EXPECT_EQ(d.Status(window.StatusBar2), "Setting of detailed setup was completed [NO RESPONSE ERROR]");

    // Read meets a port that does not open: a plain box, the text in the main window's bar.
    ClosePort(d.cx.link);
    d.cx.link.state.gPort = "0";
    d.cx.script.AnswerMessage(ui::MsgResult::Ok);
    ASSERT_TRUE(window.ReadParameter.UserClick());
    EXPECT_EQ(d.cx.script.Shown().back().style.icon, ui::MsgIcon::None);
    EXPECT_EQ(d.Status(d.main.StatusBar1), "The error occurred at the time of communication");
    EXPECT_EQ(d.Status(window.StatusBar2), "Reading of detailed setup was started");
    EXPECT_EQ(d.cx.app.gBusy, 0);
}

}  // namespace
}  // namespace qv
