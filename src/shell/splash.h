#pragma once
// The splash windows, one per edition. Each shows the version and runs the start-up sequence
// from its one-shot timer: in service mode the chooser first, then the first read of the
// converter's units and language, and at last the localised main window.

#include <string>

#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

inline constexpr ui::Color kSplashBlue = ui::Rgb(0, 0, 255);

class SplashForm : public ui::Form {
public:
    enum class Edition { R502, R924, R713 };

    ui::Label lblProduct{*this, "lblProduct"};  // the edition's picture
    ui::Label lblVersion{*this, "lblVersion"};
    ui::Label lblWarning{*this, "lblWarning"};
    ui::Timer Timer1{*this, "Timer1"};

protected:
    SplashForm(Context& cx, std::string name, Edition edition);

private:
    void Form_Load();
    void Timer1_Timer();
    // Reads the unit system and the display language (two words at 256) and, when that
    // worked, the converter's unit settings. False when the port or the read failed.
    bool ReadConverterUnits();

    Context& cx_;
    Edition edition_;
};

class frmSplash : public SplashForm {
public:
    explicit frmSplash(Context& cx) : SplashForm(cx, "frmSplash", Edition::R502) {}
};

class frmSplash_R924 : public SplashForm {
public:
    explicit frmSplash_R924(Context& cx) : SplashForm(cx, "frmSplash_R924", Edition::R924) {}
};

class frmSplash_R713 : public SplashForm {
public:
    explicit frmSplash_R713(Context& cx) : SplashForm(cx, "frmSplash_R713", Edition::R713) {}
};

// The loaded splash window of the edition gEdition names, or nullptr.
SplashForm* EditionSplash(Context& cx);

}  // namespace qv
