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
#include <string>

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

inline constexpr ui::Color kLitColor = ui::Rgb(255, 192, 128);  // 0x80C0FF, a light orange

// The windows the main window opens. A page entry runs the page's preparation procedure (which
// loads the page) and returns the page; a dialog entry returns the loaded dialog. A window the
// tool does not have yet has no entry: its button lights and unlights but opens nothing, its
// menu command does nothing. The program's entries are DefaultWindowLinks(); tests put in
// their own windows.
struct WindowLinks {
    using Opener = std::function<ui::Form&(Context&)>;
    std::map<std::string, Opener> pages;  // by page button name, "Command1" ... "Command14"
    Opener portSettings;                  // FrmCSet
    Opener calculator;                    // frmCalc
    Opener about;                         // frmAbout
};
WindowLinks DefaultWindowLinks();

class MDIForm1 : public ui::Form {
public:
    explicit MDIForm1(Context& cx);

    // Fonts and captions in the user-interface language, the status-bar panels 2 and 3 and the
    // PV button, as start-up leaves them; also sets gFontName.
    void Localise();

    // Unlights the first lit page button, hiding its page when that is a settings page.
    void excMDIform();
    // The four top-level menus, for the user-interface lock.
    void enableMenubar();
    void disableMenubar();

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
        const char* page;  // the form it shows
        bool live;         // a live page: opened exclusively, never hidden by the main window
    };

    void TogglePage(const PageButton& p);
    void OpenExclusive(const PageButton& p);
    // The page prepared and loaded through its link, or nullptr when the tool has none.
    ui::Form* PreparePage(const PageButton& p);
    void ComPort_Click();
    void ShowDialog(const WindowLinks::Opener& open);

    Context& cx_;
    // Page buttons in the order excMDIform looks at them.
    const PageButton pageButtons_[11];
};

bool IsLit(const ui::CommandButton& button);

}  // namespace qv
