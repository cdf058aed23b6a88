/*
 * SettingsPage is a main-window child page built on a SettingsFrame: it hands the frame its own
 * Set, Read and Save buttons and "Check ON/OFF" box, and routes the frame's block read to its
 * ReadFields. The constructor places the frame's controls and ties activation, deactivation and
 * unload to the frame and the window handling. CaptionPage sets the button captions and fonts, and
 * FieldRows::Place lays out one field row.
 */
#include "pages/settings_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "desktop/window_table.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// Replaces whatever readFields the spec carried with the page's call.
FrameSpec WithReadFields(FrameSpec spec, std::function<void()> readFields)
{
    spec.readFields = std::move(readFields);
    return spec;
}

}  // namespace

SettingsPage::SettingsPage(Context& cx, std::string name, FrameSpec spec)
    : Form(cx.windows, std::move(name), ui::FormKind::MdiChild),
      cx_(cx),
      frame_(cx, *this, {SetParameter, ReadParameter, SaveParameter, chkCheck},
             WithReadFields(std::move(spec), [this] { ReadFields(); }))
{
    SetParameter.Move(240, 240, 1215, 1335);
    ReadParameter.Move(240, 1800, 1215, 1335);
    SaveParameter.Move(240, 3360, 1215, 1335);
    cmdBase_Bttn.Move(240, 4920, 1215, 735);
    cmdBase_Bttn.SetEnabled(false);
    chkCheck.Move(320, 5040, 1095, 495);
    chkCheck.SetCaption("Check ON/OFF");
    chkCheck.SetFont({"Arial", 9, true, true});

    // UpdateButtons runs before the page's own Activated on every activation.
    onActivate = [this] {
        frame_.UpdateButtons();
        Activated();
    };
    onDeactivate = [this] { HidePage(cx_, *this); };
    onUnload = [this](bool& cancel) {
        // The controls go into the store only when PageUnloads lets the page close; a cancelled
        // unload keeps nothing.
        cancel = !PageUnloads(cx_, *this);
        if (!cancel) Taihi_FormN();
    };
}

void SettingsPage::CaptionPage(int caption)
{
    const std::string& face = cx_.app.gFontName;
    SetCaptions(cx_, {{&SaveParameter, kSaveParameterText}, {&ReadParameter, kReadText}, {&SetParameter, kSettingText}},
                {face, 12, true, false});
    SetCaption(cx_.Text(caption));
    SetFont({face, 8, false, false});
}

void FieldRows::Place(int row, ui::CheckBox& box, ui::Control& entry, ui::Label* label) const
{
    box.Move(left, Top(row), boxWidth, height);
    entry.Move(EntryLeft(), Top(row), entryWidth, height);
    // The unit label sits 60 to the right of the entry and 60 below the row's top.
    if (label) label->Move(EntryLeft() + entryWidth + 60, Top(row) + 60, labelWidth, 255);
}

}  // namespace qv
