/*
 * Builds the display page on SettingsPage. The constructor lays out the three frames, registers
 * the fields and their register writes with the settings frame, binds the page store, and then
 * wires the Click rules. Form_Load fills the lists and starts every entry closed before it tells
 * the frame the page is loaded. ReadFields shows a read block only in ticked fields, and
 * SetteiHannei restores the store and then applies the lights-out rule again. The rules keep a
 * line's decimal-point field open only for quantities that have one, and the lights-out time open
 * only while OFF is chosen under a ticked box.
 */
#include "pages/display/display_page.h"

#include "context.h"
#include "desktop/captions.h"
#include "link/blocks/display_block.h"
#include "link/status_lists.h"
#include "resources/text_ids.h"

namespace qv {
namespace {

// Height of each single-line control in the backlight frame.
constexpr int kRowHeight = 375;

}  // namespace

Form5::Form5(Context& cx)
    : SettingsPage(cx, "Form5",
                   {.setStartText = kDisplaySetStartText,
                    .setEndText = kDisplaySetEndText,
                    .readStartText = kDisplayReadStartText,
                    .readEndText = kDisplayReadEndText,
                    .checkAllSwitchesEntries = false,
                    .loadClearsFields = false})
{
    // The controls are placed and the fields, writes and store are registered before any handler
    // is attached.
    Layout();
    AddFields();
    AddWrites();
    BindStore();

    onLoad = [this] { Form_Load(); };
    Selection1Combo.onClick = [this] { SelectionRule(Selection1Combo, Flow_Unit1, Flow_Unit1Combo); };
    Selection2Combo.onClick = [this] { SelectionRule(Selection2Combo, Flow_Unit2, Flow_Unit2Combo); };
    // Both option buttons share one handler; the index is ignored because LightsOutTimeRule reads
    // optLCD[1] itself.
    optLCD.Bind(&ui::OptionButton::onClick, [this](int) { LightsOutTimeRule(); });
}

void Form5::Layout()
{
    // Each line's frame holds its quantity and decimal point side by side; the backlight's
    // frame has its box on the top edge, the options and the time below.
    Move(0, 0, 15000, 7100);
    constexpr int kFrameWidth = 13215;
    // Two row patterns used in both line frames: the quantity's box and list at the frame's left,
    // and the decimal point's from left 6660, each on row 0 at top 420.
    constexpr FieldRows kLine{.boxWidth = 2400, .entryWidth = 3240, .top = 420};
    constexpr FieldRows kDecimal{.left = 6660, .boxWidth = 2880, .entryWidth = 2160, .top = 420};
    Frame8[0].Move(1560, 120, kFrameWidth, 1020);
    kLine.Place(0, Selection1, Selection1Combo);
    kDecimal.Place(0, Flow_Unit1, Flow_Unit1Combo);
    Frame8[1].Move(1560, 1260, kFrameWidth, 1020);
    kLine.Place(0, Selection2, Selection2Combo);
    kDecimal.Place(0, Flow_Unit2, Flow_Unit2Combo);

    // Taller than the line frames (1500 against 1020) so that the two options fit stacked at 540
    // and 1020.
    Frame8[2].Move(1560, 2520, kFrameWidth, 1500);
    LCD_Check.Move(120, 0, 2880, kRowHeight);
    optLCD[0].Move(360, 540, 1800, kRowHeight);
    optLCD[1].Move(360, 1020, 1800, kRowHeight);
    lblLCD_Time.Move(2400, 480, 3600, 300);
    cmbLCD_Time.Move(2400, 1020, 1200, kRowHeight);
    lblTimeUnit.Move(3660, 1080, 1440, 300);
    // Only the options and the two labels get the plain font here; LCD_Check gets its font in
    // Form_Load, and the frame captions get theirs in C04_HYOJI_FrmInit.
    const ui::Font plain{cx_.app.gFontName, 12, false, false};
    for (ui::Control* control : std::initializer_list<ui::Control*>{&optLCD[0], &optLCD[1], &lblLCD_Time,
                                                                                       &lblTimeUnit})
        control->SetFont(plain);
}

void Form5::AddFields()
{
    // "Check ON/OFF" ticks both quantities, both decimal points, then the backlight. A quantity
    // without a decimal point closes its line's decimal-point box.
    SettingsFrame& f = frame_;
    constexpr bool kCheckAll = true;
    constexpr bool kDependent = true;
    f.AddListField(Selection1, Selection1Combo);
    f.AddListField(Selection2, Selection2Combo);
    // Only the decimal-point lists pass the check-all and dependent flags; the quantities use the
    // defaults of AddListField.
    f.AddListField(Flow_Unit1, Flow_Unit1Combo, kCheckAll, kDependent);
    f.AddListField(Flow_Unit2, Flow_Unit2Combo, kCheckAll, kDependent);
    // The backlight is a plain box; its Click runs BacklightRule, which opens or closes the
    // options and the time.
    f.AddBoxField(LCD_Check, [this] { BacklightRule(); });
}

void Form5::AddWrites()
{
    namespace B = DisplaySettingBlock;
    SettingsFrame& f = frame_;
    constexpr bool kNeedsEnabledBox = true;
    // The decimal points' and the backlight's prompts have no blank before the not-set text.
    f.AddWrite(f.ListStep({kDisplay1Text}, Selection1, Selection1Combo, B::DISPLAY1_SELECT.address));
    f.AddWrite(f.ListStep({kDecimalPointItem, 0, "1"}, Flow_Unit1, Flow_Unit1Combo, B::DISPLAY1_DECIMAL_POINT.address,
                          kNeedsEnabledBox));
    f.AddWrite(f.ListStep({kDisplay2Text}, Selection2, Selection2Combo, B::DISPLAY2_SELECT.address));
    f.AddWrite(f.ListStep({kDecimalPointItem, 0, "2"}, Flow_Unit2, Flow_Unit2Combo, B::DISPLAY2_DECIMAL_POINT.address,
                          kNeedsEnabledBox));
    // ON is the mode alone; OFF goes with its lights-out time in one request of two words.
    f.AddWrite({.item = {kBacklightItem, 0, ""},
                .due = [this] { return Ticked(LCD_Check) && optLCD[0].Value(); },
                .address = B::LCD_BACKLIGHT_MODE.address,
                .data = [] { return WriteData{0, 0}; }});
    // The two backlight writes are kept apart by the options: ON sends only the mode (WriteData{0,
    // 0}), and OFF is due only once a lights-out time is chosen, so OFF with no time writes
    // nothing.
    f.AddWrite({.item = {kBacklightItem, 0, ""},
                .due = [this] { return Ticked(LCD_Check) && optLCD[1].Value() && Chosen(cmbLCD_Time); },
                .address = B::LCD_BACKLIGHT_MODE.address,
                .data = [this] {
                    // The mode word 0, BacklightOffMode, then the time word 0 and the list index.
                    // Entry k of the list is the text of k, so choosing "5" sends 0,
                    // BacklightOffMode, 0, 5.
                    return WriteData{0, BacklightOffMode, 0, static_cast<std::uint8_t>(cmbLCD_Time.ListIndex())};
                }});
}

void Form5::BindStore()
{
    DisplayStore& s = cx_.gDisplayStore;
    SettingsFrame& f = frame_;
    f.BindList(s.Display1SelectData, Selection1Combo);
    f.BindList(s.Display1DecimalPointData, Flow_Unit1Combo);
    f.BindList(s.Display2SelectData, Selection2Combo);
    f.BindList(s.Display2DecimalPointData, Flow_Unit2Combo);
    // A stored text that is neither option's text clears both options; the empty text stands for
    // neither option chosen.
    f.BindOptions(s.LcdBacklightMode, optLCD[0], optLCD[1], {.neither = "", .otherTextClears = true});
    f.BindList(s.LcdBacklightTime, cmbLCD_Time);
}

void Form5::Form_Load()
{
    const ui::Font font{cx_.app.gFontName, 12, false, false};
    LCD_Check.SetCaption(cx_.Text(kBacklightItem));
    lblLCD_Time.SetCaption(cx_.Text(kLightsOutTimeCaption));
    lblTimeUnit.SetCaption("[" + cx_.Text(kMinuteText) + "]");
    LCD_Check.SetFont(font);
    std::vector<std::string> minutes;
    // Entry k is the text of k, from 0 up to kLightsOutMinutes - 1, so the list index is the
    // number of minutes.
    for (int minute = 0; minute < kLightsOutMinutes; ++minute) minutes.push_back(std::to_string(minute));
    FillList(cmbLCD_Time, minutes, font);
    optLCD[0].SetCaption(cx_.Text(BacklightModeTextIds[0]));
    optLCD[1].SetCaption(cx_.Text(BacklightModeTextIds[1]));
    // The options and the time start closed; BacklightRule opens them once the box is ticked.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&lblLCD_Time, &lblTimeUnit, &cmbLCD_Time,
                                                                    &optLCD[0], &optLCD[1]})
        control->SetEnabled(false);

    // The texts are built before the four lists are filled from them.
    SubGetSelectForm5();
    SubGetUnitForm5();
    for (ui::ComboBox* list : {&Selection1Combo, &Selection2Combo}) FillList(*list, selectTexts_, font);
    for (ui::ComboBox* list : {&Flow_Unit1Combo, &Flow_Unit2Combo}) FillList(*list, decimalPointTexts_, font);
    for (ui::ComboBox* list : {&Selection1Combo, &Selection2Combo, &Flow_Unit1Combo, &Flow_Unit2Combo})
        list->SetEnabled(false);
    // Called only after every list is filled and closed.
    frame_.Loaded();
}

void Form5::SetteiHannei()
{
    // The frame restores the store first, because the rule below needs the options to hold their
    // restored values.
    frame_.SetteiHannei();
    LightsOutTimeRule();  // a kept text that is neither mode clears the options without a Click
}

void Form5::SubGetSelectForm5() { selectTexts_ = LocalTexts(cx_, DisplaySelectionTextIds); }

// The decimal-point patterns are used as they stand, without translation, unlike the quantities.
void Form5::SubGetUnitForm5() { decimalPointTexts_.assign(DecimalPointNames.begin(), DecimalPointNames.end()); }

void Form5::SelectionRule(const ui::ComboBox& selection, ui::CheckBox& decimalBox, ui::ComboBox& decimalList)
{
    // No choice closes nothing.
    const int chosen = selection.ListIndex();
    // Open when no quantity is chosen (index -1) or when the chosen one has a decimal point; any
    // index for which SelectionHasDecimalPoint is false closes both the box and the list.
    OpenField(chosen < 0 || SelectionHasDecimalPoint(chosen), decimalBox, decimalList);
}

void Form5::BacklightRule()
{
    const bool ticked = Ticked(LCD_Check);
    optLCD[0].SetEnabled(ticked);
    optLCD[1].SetEnabled(ticked);
    // The time rule runs here too, so unticking the box closes the time even while OFF is set.
    LightsOutTimeRule();
}

void Form5::LightsOutTimeRule()
{
    // Open exactly while the box is ticked and OFF is set, so a page loaded with OFF kept
    // opens nothing.
    const bool open = Ticked(LCD_Check) && optLCD[1].Value();
    for (ui::Control* control : std::initializer_list<ui::Control*>{&cmbLCD_Time, &lblLCD_Time, &lblTimeUnit})
        control->SetEnabled(open);
}

void Form5::ReadFields()
{
    namespace B = DisplaySettingBlock;
    const auto block = frame_.ReadBlock(B::kBlock);
    // Nothing is shown when the block read fails.
    if (!block) return;
    // A ticked box counts even while a quantity without a decimal point closes it.
    if (Ticked(Selection1)) frame_.ShowChoice(Selection1Combo, block->Int(B::DISPLAY1_SELECT));
    if (Ticked(Flow_Unit1)) frame_.ShowChoice(Flow_Unit1Combo, block->Int(B::DISPLAY1_DECIMAL_POINT));
    if (Ticked(Selection2)) frame_.ShowChoice(Selection2Combo, block->Int(B::DISPLAY2_SELECT));
    if (Ticked(Flow_Unit2)) frame_.ShowChoice(Flow_Unit2Combo, block->Int(B::DISPLAY2_DECIMAL_POINT));
    if (!Ticked(LCD_Check)) return;
    const std::int32_t mode = block->Int(B::LCD_BACKLIGHT_MODE);
    // The mode is used as the option's index, which relies on BacklightOffMode being 1, the index
    // of OFF; any other value clears both options.
    if (mode == 0 || mode == BacklightOffMode) {
        optLCD[mode].SetValue(true);
    } else {
        optLCD[0].SetValue(false);
        optLCD[1].SetValue(false);
        LightsOutTimeRule();  // clearing the options runs no Click
    }
    // The time is shown whatever the mode, so the list holds the converter's value even while ON
    // keeps it closed.
    frame_.ShowChoice(cmbLCD_Time, block->Int(B::LCD_BACKLIGHT_TIME));
}

Form5& C04_HYOJI_FrmInit(Context& cx)
{
    Form5& page = cx.forms.Get<Form5>();
    page.CaptionPage(kDisplayCaption);
    const std::string& face = cx.app.gFontName;
    // The line frames get bold captions, and the boxes inside them get the regular font below.
    SetCaptions(cx, {{&page.Frame8[1], kDisplay2Text}, {&page.Frame8[0], kDisplay1Text}}, {face, 12, true, false});
    SetCaptions(cx,
                {{&page.Selection1, kRowCaption},
                 {&page.Selection2, kRowCaption},
                 {&page.Flow_Unit2, kDecimalPointItem},
                 {&page.Flow_Unit1, kDecimalPointItem}},
                {face, 12, false, false});
    return page;
}

}  // namespace qv
