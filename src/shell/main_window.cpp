/*
 * The MDI main window: a grid of page buttons over a status bar, plus the menus for port settings,
 * the settings file, the sensor spacing calculator and the About box. Whether a page is open is
 * recorded only as its button's back colour, kLitColor; TogglePage, OpenExclusive and excMDIform
 * read and change that state. Pages and dialogs come from the openers in `links`, keyed by button
 * name. Localise sets every caption and font from the context's texts.
 */
#include "shell/main_window.h"

#include <utility>

#include "context.h"
#include "desktop/status_bar.h"
#include "desktop/window_table.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

constexpr int kButtonWidth = 2655;
constexpr int kNarrowWidth = 1455;  // the right-hand column: Command14 and the Exit button
constexpr int kButtonHeight = 735;

// The page buttons in the order excMDIform looks for the lit one.
constexpr const char* kLitSearchOrder[] = {"Command1", "Command2", "Command3",  "Command4", "Command5", "Command6",
                                           "Command7", "Command10", "Command11", "Command9", "Command14"};

// Sets the caption and the font of a control of a window built elsewhere.
void LocaliseControl(ui::Form& form, const char* name, std::string caption, const ui::Font& font)
{
    // The cast gives null both when no control has that name and when it takes no caption; such a
    // name is skipped.
    auto* control = dynamic_cast<ui::CaptionedControl*>(form.FindControl(name));
    if (control == nullptr) return;
    control->SetCaption(std::move(caption));
    control->SetFont(font);
}

}  // namespace

// The colour is the whole of the lit state; a button coloured otherwise by any other code counts
// as unlit.
bool IsLit(const ui::CommandButton& button) { return button.BackColor() == kLitColor; }

std::string ProductTitle(const Context& ctx, bool withMark)
{
    // With the mark the title is the mark text, a blank and the product name.
    return withMark ? ctx.Text(kProductMarkText) + " " + ctx.Text(kProductNameText) : ctx.Text(kProductNameText);
}

MDIForm1::MDIForm1(Context& cx)
    : Form(cx.windows, "MDIForm1", ui::FormKind::MdiFrame),
      links(DefaultWindowLinks()),
      cx_(cx)
{
    // Only names with a row in the window table become page buttons, in kLitSearchOrder; the click
    // lambdas below keep references to these entries, so the list must not grow after them.
    for (const char* name : kLitSearchOrder)
        if (const WindowRow* row = FindPageButtonRow(name))
            pageButtons_.push_back({static_cast<ui::CommandButton&>(*FindControl(name)), *row});

    cx_.app.gAppAlive = -1;  // the main window exists until its unload at shutdown

    Move(0, 0, 15240, 10530);
    SetBackColor(ui::kAppWorkspace);
    Picture1.SetDock(ui::Dock::Top);
    Picture1.Move(0, 0, 15240, 1815);

    // The button grid: two rows of six.
    struct Cell {
        ui::CommandButton& button;
        int left, top, width;
    };
    // Top row at 120, bottom row at 840; Command13 closes the window and is not among the page
    // buttons.
    const Cell grid[] = {
        {Command7, 240, 120, kButtonWidth},  {Command9, 2880, 120, kButtonWidth},
        {Command10, 5520, 120, kButtonWidth}, {Command4, 8160, 120, kButtonWidth},
        {Command11, 10800, 120, kButtonWidth}, {Command14, 13440, 120, kNarrowWidth},
        {Command1, 240, 840, kButtonWidth},  {Command2, 2880, 840, kButtonWidth},
        {Command3, 5520, 840, kButtonWidth}, {Command5, 8160, 840, kButtonWidth},
        {Command6, 10800, 840, kButtonWidth}, {Command13, 13440, 840, kNarrowWidth},
    };
    for (const Cell& c : grid) {
        c.button.Move(c.left, c.top, c.width, kButtonHeight);
        c.button.SetGraphical(true);
        c.button.SetBackColor(ui::kButtonFace);
    }

    StatusBar1.AddPanel(ui::PanelStyle::Text, 11100);
    StatusBar1.AddPanel(ui::PanelStyle::Text, 1395, "言語");
    StatusBar1.AddPanel(ui::PanelStyle::Text, 1440, "単位");
    StatusBar1.AddPanel(ui::PanelStyle::Time, 1000);

    // The PV button follows the transmission method each time the main window is activated,
    // so a change in the port-settings dialog shows as soon as the user comes back.
    onActivate = [this] { Command14.SetVisible(cx_.link.state.gTransMethod == "RS485"); };

    // Live pages open exclusively; the other pages toggle with their button.
    for (const PageButton& p : pageButtons_) {
        if (p.window.kind == WindowKind::LivePage)
            p.button.onClick = [this, &p] { OpenExclusive(p); };
        else
            p.button.onClick = [this, &p] { TogglePage(p); };
    }
    Command13.onClick = [this] { Unload(); };
    onUnload = [this](bool& cancel) { Form_Unload(cancel); };
    ComPort.onClick = [this] { ComPort_Click(); };
    setParam.onClick = [this] { setParam_Click(); };
    readparam.onClick = [this] { readparam_Click(); };
    calcSensorSpacing.onClick = [this] { ShowDialog(links.calculator); };
    versionInfo.onClick = [this] { ShowDialog(links.about); };
}

void MDIForm1::Localise()
{
    AppState& app = cx_.app;
    // The font name is set first because every font set below uses it.
    app.gFontName = cx_.Text(kFontNameText);
    // Only edition "R713" shows the product mark in the title.
    SetCaption(ProductTitle(cx_, app.gEdition == "R713"));

    ComPort.SetCaption(cx_.Text(kCommunicationText));
    Parameter.SetCaption(cx_.Text(kFileText));
    setParam.SetCaption(cx_.Text(kSaveText));
    readparam.SetCaption(cx_.Text(kOpenText));
    versionInfo.SetCaption(cx_.Text(kVersionText));
    calcSensorSpacing.SetCaption(cx_.Text(kCalcSensorSpacingText));

    ShowConverterLanguage(cx_);
    ShowUnitSystem(cx_);
    StatusBar1.SetFont({app.gFontName, 10, true, false});

    const std::pair<ui::CommandButton*, int> captions[] = {
        {&Command1, kProcessSettingCaption}, {&Command2, kRangeCaption},
        {&Command3, kTotalCaption},          {&Command5, kStatusCaption},
        {&Command4, kDisplayCaption},        {&Command6, kSystemCaption},
        {&Command7, kMeasureCaption},        {&Command9, kTransitTimeText},
        {&Command10, kRasCaption},           {&Command11, kMaintenanceCaption},
        {&Command14, kPvCaption},            {&Command13, kEndText},
    };
    for (const auto& [button, id] : captions) {
        button->SetFont({app.gFontName, 12, true, false});
        button->SetCaption(cx_.Text(id));
    }
    // Set here as well as on activation, so the PV button is right before the window is first
    // activated.
    Command14.SetVisible(cx_.link.state.gTransMethod == "RS485");
}

ui::Form* MDIForm1::PreparePage(const PageButton& p)
{
    // Keyed by button name; a missing or empty opener gives nullptr and nothing is shown.
    auto link = links.pages.find(p.button.Name());
    if (link == links.pages.end() || !link->second) return nullptr;
    return &link->second(cx_);
}

void MDIForm1::TogglePage(const PageButton& p)
{
    // A lit button closes its page: the loaded page is hidden, not unloaded, and the button goes
    // back to the face colour.
    if (IsLit(p.button)) {
        if (ui::Form* page = cx_.windows.FindLoaded(std::string(p.window.form))) page->Hide();
        p.button.SetBackColor(ui::kButtonFace);
        return;
    }
    // The button is lit before the page is prepared and shown.
    p.button.SetBackColor(kLitColor);
    ui::Form* page = PreparePage(p);
    if (page == nullptr) return;
    // The child page shown so far loses activation and hides itself, unlighting its button.
    page->SetWindowState(ui::WindowState::Maximized);
    page->Show();
    page->SetFocus();
}

void MDIForm1::OpenExclusive(const PageButton& p)
{
    // Unlights the first lit button before lighting this one.
    excMDIform();
    p.button.SetBackColor(kLitColor);
    ui::Form* page = PreparePage(p);
    if (page == nullptr) return;
    if (&p.button == &Command14) {  // ShowPVForm: shown and focused once here, once more below
        page->Show();
        page->SetFocus();
    }
    // Only the Command7 page is put back to normal size; other pages keep their window state.
    if (&p.button == &Command7) page->SetWindowState(ui::WindowState::Normal);
    page->Show();
    page->SetFocus();
}

void MDIForm1::excMDIform()
{
    // Stops at the first lit button in kLitSearchOrder, so at most one button is unlit per call; a
    // lit live page is only unlit, not hidden.
    for (const PageButton& p : pageButtons_) {
        if (!IsLit(p.button)) continue;
        if (p.window.kind != WindowKind::LivePage)
            if (ui::Form* page = cx_.windows.FindLoaded(std::string(p.window.form))) page->Hide();
        p.button.SetBackColor(ui::kButtonFace);
        return;
    }
}

void MDIForm1::enableMenubar()
{
    // All four menus switch together; disableMenubar is its exact opposite.
    for (ui::Menu* menu : {&ComPort, &Parameter, &calcSensorSpacing, &versionInfo}) menu->SetEnabled(true);
}

void MDIForm1::disableMenubar()
{
    for (ui::Menu* menu : {&ComPort, &Parameter, &calcSensorSpacing, &versionInfo}) menu->SetEnabled(false);
}

void MDIForm1::ComPort_Click()
{
    // An empty opener leaves the menu doing nothing.
    if (!links.portSettings) return;
    ui::Form& dialog = links.portSettings(cx_);
    const std::string& fontName = cx_.app.gFontName;
    dialog.SetCaption(cx_.Text(kSerialSetupCaption));
    dialog.SetFont({fontName, 8, false, false});
    const std::pair<const char*, int> captions[] = {
        {"Label1", kPortNoItem},        {"Label10", kSerialMethodItem}, {"Label11", kStationText},
        {"Label12", kSpeedItem},        {"Label13", kParityItem},       {"Label14", kStopBitItem},
        {"Label8", kRetryItem},         {"Command1", kSettingText},     {"Command2", kCancelText},
    };
    // The dialog's own font is size 8, its labels and buttons 12; names the dialog lacks are
    // skipped.
    for (const auto& [name, id] : captions) LocaliseControl(dialog, name, cx_.Text(id), {fontName, 12, false, false});
    dialog.Show();
    dialog.SetFocus();
}

// Shown without waiting, so the main window stays usable while the dialog is open.
void MDIForm1::ShowDialog(const WindowLinks::Opener& open)
{
    if (!open) return;
    ui::Form& dialog = open(cx_);
    dialog.Show();
    dialog.SetFocus();
}

}  // namespace qv
