/*
 * Shows an edition's start-up splash and runs the start-up sequence from its timer, once, half a
 * second after loading. In service mode ("Fixmode") the sequence shows the service chooser and
 * waits for its answer, and it ends the splash if the firmware download ran. Otherwise it reads
 * the converter's unit system and language, giving a warning if there is no answer. It then pauses
 * for a second, localises and shows the main window, and unloads itself. EditionSplash finds the
 * loaded splash that matches gEdition.
 */
#include "shell/splash.h"

#include "context.h"
#include "desktop/converter_units.h"
#include "resources/text_ids.h"
#include "shell/main_window.h"
#include "shell/service_chooser.h"
#include "shell/version.h"

namespace qv {

SplashForm::SplashForm(Context& cx, std::string name, Edition edition)
    : Form(cx.windows, std::move(name)), cx_(cx), edition_(edition)
{
    SetStyle({.border = ui::BorderStyle::None, .controlBox = false, .minButton = false, .maxButton = false,
              .showInTaskbar = false});
    Move(0, 0, 10440, 3015);
    SetBackColor(kSplashBlue);
    lblProduct.Move(240, 480, 9960, 1200);
    lblProduct.SetTextAlign(ui::Alignment::Center);
    lblProduct.SetFont({.name = "Arial", .size = 48, .bold = true, .italic = true});
    lblProduct.SetForeColor(ui::Rgb(255, 255, 255));
    lblProduct.SetBackColor(kSplashBlue);
    lblVersion.Move(5400, 2400, 4800, 450);
    lblVersion.SetTextAlign(ui::Alignment::Right);
    lblVersion.SetFont({.name = "Terminal", .size = 16.5, .bold = true});
    lblVersion.SetForeColor(ui::kHighlightText);
    lblVersion.SetBackColor(kSplashBlue);
    // Drawn straight on the blue, without a background of its own.
    lblWarning.Move(240, 2460, 5040, 375);
    lblWarning.SetFont({.name = "Arial", .size = 12, .italic = true});
    lblWarning.SetForeColor(ui::Rgb(255, 255, 128));

    onLoad = [this] { Form_Load(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
}

void SplashForm::Form_Load()
{
    lblProduct.SetCaption(ProductTitle(cx_, edition_ == Edition::R713));
    // Edition R502 shows a fixed letter; the other editions show the letter for the user-interface
    // language.
    lblVersion.SetCaption(VersionText(edition_ == Edition::R502 ? kR502Letter : LanguageLetter(cx_.app)));
    // The sequence starts from the timer, so Form_Load returns and the splash is shown before the
    // sequence runs.
    Timer1.SetInterval(500);
    Timer1.SetEnabled(true);
}

void SplashForm::Timer1_Timer()
{
    Timer1.SetEnabled(false);  // the sequence runs once
    Context& cx = cx_;
    AppState& app = cx.app;

    if (app.gUserInfo == "Fixmode") {
        // Reset so the wait ends only on the chooser's answer: 1 after the download, 2 to go on.
        app.gSvcChoice = 0;
        cx.forms.Get<frmMssg>().Show();
        platform::WaitUntil(cx.loop, [&app] { return app.gSvcChoice != 0; });
        if (app.gSvcChoice == 1) {  // the firmware download ran: the tool ends
            Unload();
            return;
        }
    }

    lblWarning.SetCaption("Get Unit && Language...");
    // A converter that gives no answer only produces a message; start-up goes on to the main
    // window either way.
    if (!ReadConverterUnits())
        cx.dialogs.MsgBox(cx.Text(kCheckCommSettingsText), {.icon = ui::MsgIcon::Information});
    lblWarning.SetCaption("Loader Running...");
    platform::WaitMs(cx.loop, 1000);

    // Already created, hidden, by ReadConverterUnits; here it is localised and shown.
    MDIForm1& main = cx.forms.Get<MDIForm1>();
    main.Localise();
    main.Show();
    main.SetFocus();
    Unload();
}

bool SplashForm::ReadConverterUnits()
{
    // The main window owns the serial port: it exists, hidden, from the port's first use on.
    cx_.forms.Get<MDIForm1>();
    if (!ReadUnitSystemAndLanguage(cx_)) return false;
    RefreshConverterUnits(cx_);
    return true;
}

SplashForm* EditionSplash(Context& cx)
{
    const std::string& edition = cx.app.gEdition;
    if (edition == "R713") return cx.forms.IfLoaded<frmSplash_R713>();
    if (edition == "R502") return cx.forms.IfLoaded<frmSplash>();
    if (edition == "R924") return cx.forms.IfLoaded<frmSplash_R924>();
    // Any other edition, or a splash that is not loaded, gives nullptr.
    return nullptr;
}

}  // namespace qv
