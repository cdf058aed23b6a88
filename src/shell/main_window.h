#pragma once
// The main window: the frame of the whole tool. A strip of page buttons across the top, the
// menu bar, the status bar along the bottom; the settings pages are its child windows, shown
// one at a time and maximized, and the three live pages are windows of their own.
//
// A page button is lit when its background is kLitColor; the colour is the only record of
// which page is shown. The pages set their own button back to ui::kButtonFace when they lose
// activation or unload.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "desktop/main_frame.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;
struct WindowRow;

inline constexpr ui::Color kLitColor = ui::Rgb(255, 192, 128);  // 0x80C0FF, a light orange

// The windows the main window opens. A page entry runs the page's preparation procedure (which
// loads the page) and returns the page; a dialog entry returns the loaded dialog. A window the
// tool does not have yet has no entry: its button lights and unlights but opens nothing, its
// menu command does nothing. The program's entries are DefaultWindowLinks(), made from the
// window table (desktop/window_table.h); tests put in their own windows.
struct WindowLinks {
    using Opener = std::function<ui::Form&(Context&)>;
    std::map<std::string, Opener> pages;  // by page button name, "Command1" ... "Command14"
    // The pages that keep a page store, by form name ("Form1" ... "Form6", "Form9", "Form11"):
    // each loads its page without preparing it, as saving all pages to a file needs.
    std::map<std::string, Opener> stores;
    Opener portSettings;                  // FrmCSet
    Opener calculator;                    // frmCalc
    Opener about;                         // frmAbout
};
WindowLinks DefaultWindowLinks();

class MDIForm1 : public ui::Form, public MainFrame {
public:
    explicit MDIForm1(Context& cx);

    // Fonts and captions in the user-interface language, the status-bar panels 2 and 3 and the
    // PV button, as start-up leaves them; also sets gFontName.
    void Localise();

    // Unlights the first lit page button, hiding its page when that is a settings page.
    void excMDIform();
    // The four top-level menus, for the user-interface lock.
    void enableMenubar() override;
    void disableMenubar() override;
    ui::StatusBar& MainStatusBar() override { return StatusBar1; }
    ui::CommandButton& ExitButton() override { return Command13; }

    // File menu: Save writes the page stores with the link settings into a user settings file,
    // Open loads one into the stores and the loaded pages.
    void setParam_Click();
    void readparam_Click();
    // Every page's controls into its page store: Form1 to Form6 are loaded where need be and
    // unloaded after, Form9 and Form11 hidden.
    void Taihi_AllForms();
    // The stores into the loaded pages' controls.
    void SetteiHannei_AllForms();

    WindowLinks links;

    // The path last chosen in the Save or Open dialog.
    std::string m_FileName;

    ui::PictureBox Picture1{*this, "Picture1"};
    ui::CommandButton Command1{*this, "Command1", Picture1};
    ui::CommandButton Command2{*this, "Command2", Picture1};
    ui::CommandButton Command3{*this, "Command3", Picture1};
    ui::CommandButton Command4{*this, "Command4", Picture1};
    ui::CommandButton Command5{*this, "Command5", Picture1};
    ui::CommandButton Command6{*this, "Command6", Picture1};
    ui::CommandButton Command7{*this, "Command7", Picture1};
    ui::CommandButton Command9{*this, "Command9", Picture1};
    ui::CommandButton Command10{*this, "Command10", Picture1};
    ui::CommandButton Command11{*this, "Command11", Picture1};
    ui::CommandButton Command13{*this, "Command13", Picture1};
    ui::CommandButton Command14{*this, "Command14", Picture1};
    ui::Menu ComPort{*this, "ComPort"};
    ui::Menu Parameter{*this, "Parameter"};
    ui::Menu setParam{*this, "setParam", Parameter};
    ui::Menu readparam{*this, "readparam", Parameter};
    ui::Menu calcSensorSpacing{*this, "calcSensorSpacing"};
    ui::Menu versionInfo{*this, "versionInfo"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

private:
    struct PageButton {
        ui::CommandButton& button;
        const WindowRow& window;  // the page it shows
    };

    void TogglePage(const PageButton& p);
    void OpenExclusive(const PageButton& p);
    // The page prepared and loaded through its link, or nullptr when the tool has none.
    ui::Form* PreparePage(const PageButton& p);
    void ComPort_Click();
    void ShowDialog(const WindowLinks::Opener& open);
    // Shutdown: offers to save the settings, rewrites the tool settings file, unloads every
    // window and closes the port; refused while a transaction runs.
    void Form_Unload(bool& cancel);
    void UnloadOtherWindows();
    // The user settings file the user picks in the file dialog; nothing when cancelled.
    std::optional<std::string> ChooseFile(bool open);
    bool IsToolSettingsFile(const std::string& path) const;
    // [SYSTEM], [COMM] and every page store into `path` in one step; a failure is shown.
    void WriteUserSettingsFile(const std::string& path);
    void ShowError(const std::string& text);

    Context& cx_;
    // Page buttons in the order excMDIform looks at them.
    std::vector<PageButton> pageButtons_;
};

bool IsLit(const ui::CommandButton& button);

// The product title as the main window's caption shows it; edition R713 puts the product mark
// before it.
std::string ProductTitle(const Context& ctx, bool withMark);

// The end of the tool: unloads every window but the main window, which is unloading, and closes
// the serial port.
void AllEnd(Context& ctx);

}  // namespace qv
