/*
 * Lays out a fixed-size dialog in its constructor and wires two handlers: loading fills the
 * caption, title and version line from the context's texts in the chosen language, and the OK
 * button unloads the window.
 */
#include "shell/about_box.h"

#include "context.h"
#include "resources/text_ids.h"
#include "shell/splash.h"
#include "shell/version.h"

namespace qv {

frmAbout::frmAbout(Context& cx) : Form(cx.windows, "frmAbout"), cx_(cx)
{
    SetStyle({.border = ui::BorderStyle::FixedDialog, .minButton = false, .maxButton = false,
              .showInTaskbar = false});
    // The layout sizes are for the inner area; the frame size is added so that area keeps them.
    Move(0, 0, 5160 + ui::kFrameWidth, 2160 + ui::kFrameHeight);
    // The program's icon: the product's initials in the splash windows' blue.
    picIcon.Move(240, 240, 540, 540);
    picIcon.SetBackColor(kSplashBlue);
    lblIcon.Move(0, 105, 540, 330);
    lblIcon.SetTextAlign(ui::Alignment::Center);
    lblIcon.SetFont({.name = "Arial", .size = 12, .bold = true});
    lblIcon.SetForeColor(ui::Rgb(255, 255, 255));
    lblIcon.SetBackColor(kSplashBlue);
    lblIcon.SetCaption("Q2");
    lblTitle.Move(1050, 240, 3885, 480);
    lblTitle.SetFont({.name = "Arial", .size = 18, .bold = true});
    Line1.SetPoints(120, 1020, 5040, 1020);
    Line1.SetForeColor(ui::Rgb(128, 128, 128));
    Line2.SetPoints(120, 1035, 5040, 1035);
    Line2.SetForeColor(ui::Rgb(255, 255, 255));
    lblVersion.Move(1050, 1170, 3885, 285);
    lblVersion.SetFont({.name = "Terminal", .size = 9.75});
    cmdOK.Move(3720, 1620, 1260, 375);
    cmdOK.SetCaption("OK");
    // The one button is both default and cancel, so either key closes the box through its click
    // handler.
    cmdOK.SetDefault(true);
    cmdOK.SetCancel(true);

    onLoad = [this] { Form_Load(); };
    cmdOK.onClick = [this] { Unload(); };
}

void frmAbout::Form_Load()
{
    // Captions are set on load rather than in the constructor, so they use the language and
    // edition known when the box is shown.
    SetCaption(cx_.Text(kVersionInfoCaption));
    // Edition "R502" shows its own letter; any other edition shows the language letter instead.
    const std::string_view letter = cx_.app.gEdition == "R502" ? kR502Letter : LanguageLetter(cx_.app);
    lblVersion.SetCaption(VersionText(letter));
    lblTitle.SetCaption(cx_.Text(kAboutTitleText));
}

}  // namespace qv
