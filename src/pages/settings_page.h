#pragma once
// A settings page: a child window of the main window built on the settings frame
// (pages/settings_frame.h). The page declares its controls after the frame's own, registers its
// fields, write steps and store bindings with `frame_` in its constructor and supplies its
// block read (ReadFields). SettingsPage gives it the frame's buttons in their places and the
// life of a child page: activation decides the buttons, deactivation hides the page and
// unlights its page button, unload is refused while a transaction runs and saves the page's
// values aside into its store.

#include <cstdint>
#include <string>

#include "pages/page_form.h"
#include "pages/settings_frame.h"
#include "ui/controls.h"
#include "ui/form.h"

namespace qv {

struct Context;

class SettingsPage : public ui::Form, public PageForm {
public:
    ui::CommandButton SetParameter{*this, "SetParameter"};
    ui::CommandButton ReadParameter{*this, "ReadParameter"};
    ui::CommandButton SaveParameter{*this, "SaveParameter"};
    ui::CommandButton cmdBase_Bttn{*this, "cmdBase_Bttn"};  // the raised base behind chkCheck
    ui::CheckBox chkCheck{*this, "chkCheck"};

    // For the page's preparation, in the user-interface face: the window's caption (text
    // `caption`, 8 point) and the frame's Set, Read and Save (12 point bold).
    void CaptionPage(int caption);

    void All_OnOff(std::int16_t flag) { frame_.All_OnOff(flag); }
    void Text_Box_Enable() { frame_.Text_Box_Enable(); }
    void Text_Box_Able() { frame_.Text_Box_Able(); }
    void SetteiHannei() override { frame_.SetteiHannei(); }
    void Taihi_FormN() override { frame_.Taihi_FormN(); }

protected:
    // `spec` without readFields: the page's ReadFields is the block read.
    SettingsPage(Context& cx, std::string name, FrameSpec spec);

    // The page's block read and its display of the ticked fields; reads go through
    // frame_.ReadBlock. A fault the page cannot go on from is thrown (PageError).
    virtual void ReadFields() = 0;
    // What a page refreshes when it is activated, after the buttons are decided.
    virtual void Activated() {}

    Context& cx_;
    SettingsFrame frame_;
};

// Rows of fields inside a frame (twips, relative to the frame): each row a box, its entry and,
// where the value has a unit, its unit label, side by side.
struct FieldRows {
    int left = 120;
    int boxWidth = 2640;
    int entryWidth = 2580;
    int labelWidth = 1020;
    int top = 360;
    int step = 540;
    int height = 375;

    int Top(int row) const { return top + row * step; }
    int EntryLeft() const { return left + boxWidth + 60; }
    void Place(int row, ui::CheckBox& box, ui::Control& entry, ui::Label* label = nullptr) const;
};

// Two columns of such rows across a page's main frame (13215 twips wide), with boxes wide
// enough for the longest captions.
inline constexpr FieldRows kLeftFieldColumn{.boxWidth = 3000, .entryWidth = 2160, .labelWidth = 1080, .step = 570};
inline constexpr FieldRows kRightFieldColumn{
    .left = 6660, .boxWidth = 3000, .entryWidth = 2160, .labelWidth = 1080, .step = 570};

}  // namespace qv
