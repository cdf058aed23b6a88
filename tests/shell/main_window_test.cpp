/*
 * Tests the main MDI window against simulated test pages: its fixed layout, the localisation of
 * captions and fonts, and how its page buttons show, hide and light their windows. Settings pages
 * toggle: they open maximized, and a second press or another page hides them while they stay
 * loaded with their contents. Live pages open in the normal state and hide a shown settings page;
 * the main window only unlights them, never hides them. Desk builds a shown main window, and the
 * tests compare its lit buttons and shown windows as lists of names.
 */
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_context.h"
#include "support/temp_dir.h"
#include "support/test_windows.h"

namespace qv {
namespace {

using test::LivePage;
using test::SettingsPage;

// Members are built in declaration order: o, then the reference ctx into it, then main from ctx.
struct Desk {
    sim::SimContext o;
    Context& ctx = o.ctx;
    MDIForm1& main = test::MainWindowWithTestWindows(ctx);

    Desk()
    {
        // Set before Show, because the PV button's visibility is decided when the main window
        // activates.
        ctx.link.state.gTransMethod = "RS485";  // the PV button is shown
        main.Show();
    }

    template <class T>
    T* Page() const
    {
        // nullptr when that page is not loaded.
        return ctx.forms.IfLoaded<T>();
    }
    // The names of the lit page buttons.
    std::vector<std::string> Lit() const
    {
        std::vector<std::string> lit;
        // Walks main.Controls() in order, so two lit buttons always come out in that fixed order.
        for (ui::Control* c : main.Controls())
            if (c->Kind() == ui::ControlKind::CommandButton && IsLit(static_cast<ui::CommandButton&>(*c)))
                lit.push_back(c->Name());
        return lit;
    }
    // The names of the shown windows other than the main window, in load order.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (ui::Form* f : ctx.windows.LoadedForms())
            if (f != &main && f->Visible()) shown.push_back(f->Name());
        return shown;
    }
};

using Names = std::vector<std::string>;

TEST(MainWindow, Layout)
{
    sim::SimContext o;
    MDIForm1& m = o.ctx.forms.Get<MDIForm1>();
    EXPECT_EQ(m.Kind(), ui::FormKind::MdiFrame);
    EXPECT_EQ(m.Width(), 15240);
    EXPECT_EQ(m.Height(), 10530);
    EXPECT_EQ(m.Style().start, ui::StartPosition::CenterScreen);
    EXPECT_EQ(m.BackColor(), ui::kAppWorkspace);
    EXPECT_EQ(m.Picture1.GetDock(), ui::Dock::Top);
    EXPECT_EQ(m.Picture1.Height(), 1815);

    struct Place {
        const ui::CommandButton& button;
        int left, top, width;
    };
    // Two rows of six buttons at tops 120 and 840, all 735 high; the last column, Command14 and
    // Command13, is narrower.
    const Place grid[] = {
        {m.Command7, 240, 120, 2655},  {m.Command9, 2880, 120, 2655}, {m.Command10, 5520, 120, 2655},
        {m.Command4, 8160, 120, 2655}, {m.Command11, 10800, 120, 2655}, {m.Command14, 13440, 120, 1455},
        {m.Command1, 240, 840, 2655},  {m.Command2, 2880, 840, 2655}, {m.Command3, 5520, 840, 2655},
        {m.Command5, 8160, 840, 2655}, {m.Command6, 10800, 840, 2655}, {m.Command13, 13440, 840, 1455},
    };
    for (const Place& p : grid) {
        const std::string& n = p.button.Name();
        EXPECT_EQ(p.button.Container(), &m.Picture1) << n;
        EXPECT_EQ(p.button.Left(), p.left) << n;
        EXPECT_EQ(p.button.Top(), p.top) << n;
        EXPECT_EQ(p.button.Width(), p.width) << n;
        EXPECT_EQ(p.button.Height(), 735) << n;
        EXPECT_TRUE(p.button.Graphical()) << n;
        EXPECT_EQ(p.button.BackColor(), ui::kButtonFace) << n;
    }

    const ui::StatusBar& bar = m.StatusBar1;
    ASSERT_EQ(bar.PanelCount(), 4);
    const int widths[] = {11100, 1395, 1440, 1000};
    const char* texts[] = {"", "言語", "単位", ""};
    // Panels are numbered from 1; only panel 4 has the time style, and panels 1 and 4 start empty.
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(bar.PanelWidth(i), widths[i - 1]) << i;
        EXPECT_EQ(bar.PanelText(i), texts[i - 1]) << i;
        EXPECT_EQ(bar.GetPanelStyle(i), i == 4 ? ui::PanelStyle::Time : ui::PanelStyle::Text) << i;
    }

    // Menu bar: four menus, the file menu with Save and Open.
    EXPECT_EQ(m.Parameter.Commands(), (std::vector<ui::Menu*>{&m.setParam, &m.readparam}));
    // These three menus are top-level commands with no submenu.
    for (const ui::Menu* menu : {&m.ComPort, &m.calcSensorSpacing, &m.versionInfo}) {
        EXPECT_EQ(menu->Container(), nullptr);
        EXPECT_TRUE(menu->Commands().empty());
    }
    EXPECT_EQ(o.ctx.app.gAppAlive, -1);  // set when the main window is made
}

TEST(MainWindow, LocaliseSetsCaptionsAndFontsInTheInterfaceLanguage)
{
    struct Case {
        std::int16_t langOffset;
        const char* edition;
        const char* font;
        const char* caption;
        Names buttons;  // Command1 ... Command7, Command9 ... Command11, Command13, Command14
        Names menus;    // ComPort, Parameter, setParam, readparam, calcSensorSpacing, versionInfo
    };
    // An offset of 5000 gives the English captions in Arial and 0 the other set with its own font.
    // The two R713 cases show that only the exact, case-sensitive edition R713 puts a prefix on
    // the caption.
    const Case cases[] = {
        {5000, "R502", "Arial", "Quorvane2",
         {"PROCESS SETTING", "RANGE", "TOTAL", "DISPLAY", "STATUS", "SYSTEM", "MEASURE", "TRANSIT TIME", "RAS",
          "MAINTENANCE", "End", "PV"},
         {"Communication", "File", "Save", "Open", "CalcSensorSpacing", "Version"}},
        {5000, "R713", "Arial", "Zx Quorvane2", {}, {}},
        {5000, "r713", "Arial", "Quorvane2", {}, {}},
        {0, "R924", "ＭＳ ゴシック", "Quorvane2",
         {"ﾌﾟﾛｾｽ設定", "ﾚﾝｼﾞ設定", "積算設定", "表示設定", "ｽﾃｰﾀｽ出力", "ｼｽﾃﾑ設定", "計測", "伝搬時間差計測", "RAS",
          "ﾒﾝﾃﾅﾝｽ", "終了", "PV"},
         {"通信", "ﾌｧｲﾙ", "保存", "開く", "取付寸法計算", "ﾊﾞｰｼﾞｮﾝ"}},
    };
    for (const Case& c : cases) {
        sim::SimContext o;
        o.ctx.app.gLangOffset = c.langOffset;
        o.ctx.app.gEdition = c.edition;
        MDIForm1& m = o.ctx.forms.Get<MDIForm1>();
        m.Localise();
        EXPECT_EQ(o.ctx.app.gFontName, c.font);
        EXPECT_EQ(m.Caption(), c.caption) << c.edition;
        const ui::CommandButton* buttons[] = {&m.Command1, &m.Command2,  &m.Command3,  &m.Command4,
                                              &m.Command5, &m.Command6,  &m.Command7,  &m.Command9,
                                              &m.Command10, &m.Command11, &m.Command13, &m.Command14};
        // Cases with empty lists check only the font name, the window caption and the status bar
        // font.
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(buttons[i]->Caption(), c.buttons[i]);
            // Buttons use size 12 and the status bar size 10, both with the same font name.
            EXPECT_EQ(buttons[i]->GetFont(), (ui::Font{c.font, 12, true, false})) << buttons[i]->Name();
        }
        const ui::Menu* menus[] = {&m.ComPort, &m.Parameter, &m.setParam, &m.readparam, &m.calcSensorSpacing,
                                   &m.versionInfo};
        for (std::size_t i = 0; i < c.menus.size(); ++i) EXPECT_EQ(menus[i]->Caption(), c.menus[i]);
        EXPECT_EQ(m.StatusBar1.GetFont(), (ui::Font{c.font, 10, true, false}));
    }
}

TEST(MainWindow, LocaliseFillsLanguageAndUnitPanelsButNotTheStatusLine)
{
    sim::SimContext o;
    o.ctx.app.gLangOffset = 5000;
    o.ctx.app.gConvLang = 7;  // unknown: panel 2 keeps its text
    o.ctx.app.gUnitFlag = 2;  // any nonzero system is inch
    MDIForm1& m = o.ctx.forms.Get<MDIForm1>();
    // Preset to show that Localise does not write panel 1.
    m.StatusBar1.SetPanelText(1, "kept");
    m.Localise();
    EXPECT_EQ(m.StatusBar1.PanelText(1), "kept");
    EXPECT_EQ(m.StatusBar1.PanelText(2), "言語");
    EXPECT_EQ(m.StatusBar1.PanelText(3), "ENGLISH");
}

TEST(MainWindow, PvButtonFollowsTheTransmissionMethodAtEachActivation)
{
    struct Case {
        const char* method;
        bool visible;
    };
    // Only the exact text RS485 shows the button: case and a trailing space both count.
    for (const Case c : {Case{"RS485", true}, Case{"RS232C", false}, Case{"rs485", false}, Case{"", false},
                         Case{"RS485 ", false}}) {
        sim::SimContext o;
        o.ctx.link.state.gTransMethod = c.method;
        MDIForm1& m = o.ctx.forms.Get<MDIForm1>();
        m.Localise();
        EXPECT_EQ(m.Command14.Visible(), c.visible) << c.method;
    }

    Desk d;
    EXPECT_TRUE(d.main.Command14.Visible());
    // Form11 opens and becomes active, so the main window is no longer active.
    d.main.Command9.UserClick();  // another window is active now
    d.ctx.link.state.gTransMethod = "RS232C";
    // Activating another window leaves the button as it was, even though the method changed.
    d.Page<LivePage<11>>()->UserActivate();
    EXPECT_TRUE(d.main.Command14.Visible());  // only at the next activation
    d.main.UserActivate();
    EXPECT_FALSE(d.main.Command14.Visible());
    d.ctx.link.state.gTransMethod = "RS485";
    // Form11 is activated first so that the main window's activation that follows is a fresh one.
    d.Page<LivePage<11>>()->UserActivate();
    d.main.UserActivate();
    EXPECT_TRUE(d.main.Command14.Visible());
}

TEST(MainWindow, ToggleButtonShowsItsPageMaximizedAndHidesItOnTheSecondPress)
{
    Desk d;
    ASSERT_TRUE(d.main.Command1.UserClick());
    auto* process = d.Page<SettingsPage<1>>();
    ASSERT_NE(process, nullptr);
    // prepared is 1 after the first show and rises with each later show.
    EXPECT_EQ(process->prepared, 1);
    EXPECT_EQ(process->GetWindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(d.ctx.windows.ActiveChild(), process);
    EXPECT_EQ(d.Lit(), Names{"Command1"});
    EXPECT_EQ(d.Shown(), Names{"Form1"});

    // The typed text, checked after the page is shown again, proves the page was hidden and not
    // unloaded.
    process->OUTER_DIAMETERText.UserReplaceText("114.3");
    ASSERT_TRUE(d.main.Command1.UserClick());
    EXPECT_EQ(d.Lit(), Names{});
    EXPECT_EQ(d.Shown(), Names{});
    EXPECT_TRUE(process->Loaded());

    ASSERT_TRUE(d.main.Command1.UserClick());
    // The same instance comes back and is prepared again.
    EXPECT_EQ(d.Page<SettingsPage<1>>(), process);
    EXPECT_EQ(process->prepared, 2);
    EXPECT_EQ(process->OUTER_DIAMETERText.Text(), "114.3");
    EXPECT_EQ(d.Shown(), Names{"Form1"});
}

TEST(MainWindow, EachToggleButtonOpensItsOwnPage)
{
    // Command4 and Command5 open Form5 and Form4: button and form numbers differ there.
    const std::pair<const char*, const char*> pairs[] = {
        {"Command1", "Form1"}, {"Command2", "Form2"}, {"Command3", "Form3"},  {"Command4", "Form5"},
        {"Command5", "Form4"}, {"Command6", "Form6"}, {"Command10", "Form8"}, {"Command11", "Form7"},
    };
    for (const auto& [button, page] : pairs) {
        Desk d;
        // FindControl returns the base control type; each name in the table is a command button.
        ASSERT_TRUE(static_cast<ui::CommandButton*>(d.main.FindControl(button))->UserClick());
        EXPECT_EQ(d.Shown(), Names{page}) << button;
        EXPECT_EQ(d.Lit(), Names{button});
    }
}

TEST(MainWindow, AnotherPageHidesTheShownOneAndUnlightsItsButton)
{
    Desk d;
    d.main.Command1.UserClick();
    d.main.Command2.UserClick();
    EXPECT_EQ(d.Lit(), Names{"Command2"});
    EXPECT_EQ(d.Shown(), Names{"Form2"});
    // The new page is maximized too, while the old one stays loaded.
    EXPECT_EQ(d.Page<SettingsPage<2>>()->GetWindowState(), ui::WindowState::Maximized);
    EXPECT_TRUE(d.Page<SettingsPage<1>>()->Loaded());
}

TEST(MainWindow, LivePageOpensExclusivelyAndStaysOpenWhenTheMainWindowIsActivated)
{
    Desk d;
    d.main.Command2.UserClick();
    // Command7 opens the live page Form9 and hides the shown settings page Form2 without unloading
    // it.
    d.main.Command7.UserClick();
    auto* measure = d.Page<LivePage<9>>();
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(measure->prepared, 1);
    // A live page opens in the normal state and becomes the active window.
    EXPECT_EQ(measure->GetWindowState(), ui::WindowState::Normal);
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), measure);
    EXPECT_EQ(d.Lit(), Names{"Command7"});
    EXPECT_EQ(d.Shown(), Names{"Form9"});
    EXPECT_TRUE(d.Page<SettingsPage<2>>()->Loaded());

    // Activating the main window unlights Command7 but leaves Form9 shown.
    d.main.UserActivate();
    EXPECT_EQ(d.Lit(), Names{});
    EXPECT_EQ(d.Shown(), Names{"Form9"});

    // No toggle: a second press prepares the open window again and brings it to the front.
    measure->SetWindowState(ui::WindowState::Maximized);
    d.main.Command7.UserClick();
    // The second press also sets the window state back to Normal.
    EXPECT_EQ(measure->prepared, 2);
    EXPECT_EQ(measure->GetWindowState(), ui::WindowState::Normal);
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), measure);
    EXPECT_EQ(d.Lit(), Names{"Command7"});
}

TEST(MainWindow, TransitTimeAndPvWindowsKeepTheirWindowState)
{
    Desk d;
    d.main.Command9.UserClick();
    auto* transit = d.Page<LivePage<11>>();
    EXPECT_EQ(d.Shown(), Names{"Form11"});
    EXPECT_EQ(d.Lit(), Names{"Command9"});
    // Maximized here to see whether pressing its button again keeps that state.
    transit->SetWindowState(ui::WindowState::Maximized);

    // A lit live button is only unlit: its window stays shown.
    ASSERT_TRUE(d.main.Command14.UserClick());
    auto* pv = d.Page<LivePage<12>>();
    EXPECT_EQ(d.Lit(), Names{"Command14"});
    // Shown lists load order, so Form11 stays first.
    EXPECT_EQ(d.Shown(), (Names{"Form11", "Form12"}));
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), pv);
    EXPECT_EQ(pv->prepared, 1);

    d.main.Command9.UserClick();
    // Unlike Form9 in the previous test, Form11 keeps its maximized state when its button is
    // pressed again.
    EXPECT_EQ(transit->GetWindowState(), ui::WindowState::Maximized);
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), transit);
}

TEST(MainWindow, ExcMDIformHandlesOnlyTheFirstLitButton)
{
    Desk d;
    d.main.Command9.UserClick();
    d.main.Command2.UserClick();
    d.main.Command9.SetBackColor(kLitColor);  // two lit buttons: the fixed order decides
    EXPECT_EQ(d.Lit(), (Names{"Command2", "Command9"}));
    EXPECT_EQ(d.Shown(), (Names{"Form11", "Form2"}));

    // Only Command2, first in the fixed order, is handled: its settings page is hidden and the
    // button unlit.
    d.main.excMDIform();
    EXPECT_EQ(d.Lit(), Names{"Command9"});
    EXPECT_EQ(d.Shown(), Names{"Form11"});

    d.main.excMDIform();  // a live window is never hidden here
    EXPECT_EQ(d.Lit(), Names{});
    EXPECT_EQ(d.Shown(), Names{"Form11"});

    d.main.excMDIform();  // nothing lit: nothing happens
    EXPECT_EQ(d.Shown(), Names{"Form11"});
}

TEST(MainWindow, ButtonOfAPageTheToolDoesNotHaveLightsAndUnlightsOnly)
{
    Desk d;
    d.main.Command1.UserClick();
    // links.pages is keyed by button name; removing Command3 leaves that button with no page.
    d.main.links.pages.erase("Command3");
    // The button lights without hiding Form1 or unlighting Command1.
    d.main.Command3.UserClick();
    EXPECT_EQ(d.Lit(), (Names{"Command1", "Command3"}));
    EXPECT_EQ(d.Shown(), Names{"Form1"});
    // A second press only unlights it.
    d.main.Command3.UserClick();
    EXPECT_EQ(d.Lit(), Names{"Command1"});

    d.main.links.pages.erase("Command9");
    d.main.Command9.UserClick();  // the lit settings page is hidden all the same
    EXPECT_EQ(d.Lit(), Names{"Command9"});
    EXPECT_EQ(d.Shown(), Names{});
}

TEST(MainWindow, PortSettingsMenuLocalisesTheDialogAndShowsIt)
{
    Desk d;
    d.ctx.app.gLangOffset = 5000;
    // The offset is set and Localise rerun so the dialog opened below gets English captions.
    d.main.Localise();
    ASSERT_TRUE(d.main.ComPort.UserClick());
    auto* dialog = d.Page<test::FrmCSet>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), dialog);
    EXPECT_EQ(dialog->Caption(), "Set up for Serial Communication");
    // The dialog itself uses size 8, while its labels and buttons use 12.
    EXPECT_EQ(dialog->GetFont(), (ui::Font{"Arial", 8, false, false}));
    const std::pair<const ui::Control*, std::string> captions[] = {
        {&dialog->Label1, "Port No."},      {&dialog->Label10, "Serial Method"}, {&dialog->Label11, "Station No."},
        {&dialog->Label12, "Speed"},        {&dialog->Label13, "Parity"},        {&dialog->Label14, "Stop bit"},
        {&dialog->Label8, "Retry"},         {&dialog->Command1, "Setting"},      {&dialog->Command2, "Cancel"},
    };
    for (const auto& [control, caption] : captions) {
        // Captions sit on two control types, so each entry is read as a Label or, failing that, as
        // a CommandButton.
        const auto* label = dynamic_cast<const ui::Label*>(control);
        EXPECT_EQ(label ? label->Caption() : static_cast<const ui::CommandButton*>(control)->Caption(), caption);
        EXPECT_EQ(control->GetFont(), (ui::Font{"Arial", 12, false, false})) << caption;
    }
}

TEST(MainWindow, CalculatorAndAboutMenusShowTheirWindows)
{
    Desk d;
    ASSERT_TRUE(d.main.calcSensorSpacing.UserClick());
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), d.Page<test::frmCalc>());
    ASSERT_TRUE(d.main.versionInfo.UserClick());
    EXPECT_EQ(d.ctx.windows.ActiveWindow(), d.Page<test::frmAbout>());
    // Both windows stay shown, listed in load order.
    EXPECT_EQ(d.Shown(), (Names{"frmCalc", "frmAbout"}));

    // Windows the tool does not have yet: the commands do nothing.
    Desk bare;
    // With links cleared the menus have no windows to open; each click still succeeds but shows
    // nothing.
    bare.main.links = {};
    for (ui::Menu* menu : {&bare.main.ComPort, &bare.main.calcSensorSpacing, &bare.main.versionInfo})
        EXPECT_TRUE(menu->UserClick());
    EXPECT_EQ(bare.Shown(), Names{});
}

TEST(MainWindow, MenubarIsSwitchedAsAWhole)
{
    Desk d;
    // While the menubar is disabled every command click fails, submenu commands included.
    d.main.disableMenubar();
    for (ui::Menu* menu : {&d.main.ComPort, &d.main.calcSensorSpacing, &d.main.versionInfo, &d.main.setParam,
                           &d.main.readparam})
        EXPECT_FALSE(menu->UserClick()) << menu->Name();
    d.main.enableMenubar();
    // A cancel is scripted before the click so that a file choice asked by setParam, if any, is
    // answered.
    d.ctx.script.CancelFile();
    EXPECT_TRUE(d.main.setParam.UserClick());  // the commands follow their menu
    EXPECT_TRUE(d.main.versionInfo.UserClick());
}

TEST(MainWindow, ExitButtonUnloadsTheMainWindow)
{
    test::TempDir dir;
    Desk d;
    // Points the settings path into a temporary folder, so any settings written at exit go to a
    // temporary file.
    d.ctx.app.gIniPath = dir.File("QVN.ini");
    d.main.Command1.UserClick();
    // Scripts a No for a message shown during the exit while a settings page is open; the main
    // window is unloaded all the same.
    d.ctx.script.AnswerMessage(ui::MsgResult::No);
    EXPECT_TRUE(d.main.Command13.UserClick());
    EXPECT_EQ(d.ctx.forms.IfLoaded<MDIForm1>(), nullptr);
}

}  // namespace
}  // namespace qv
