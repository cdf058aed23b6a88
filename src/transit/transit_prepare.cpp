// The main window's preparation of the transit-time page: its captions and fonts in the
// user-interface language, set again at every opening.

#include "context.h"
#include "resources/text_ids.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

// Sets the text before the font on one control; every caption this preparation writes goes through
// here, so each control ends with both the text and the font of its group.
void Caption(ui::CaptionedControl& control, const std::string& caption, const ui::Font& font)
{
    control.SetCaption(caption);
    control.SetFont(font);
}

}  // namespace

// Takes the page from cx.forms and rewrites every caption and font on each call, so the texts
// always follow the current user-interface language and font face.
Form11& C09_DENPAN_FrmInit(Context& cx)
{
    Form11& page = cx.forms.Get<Form11>();
    const std::string& face = cx.app.gFontName;
    // Maps a text id to its string in the current language through cx.Text; the ids below name the
    // texts, not the controls.
    const auto text = [&cx](int id) { return cx.Text(id); };

    // Bold 12 points covers the three tab captions, the command buttons and the caption of
    // Frame19, the group of waveform kinds.
    const ui::Font bold{face, 12, true, false};
    page.SSTab1.SetTabCaption(0, text(kDetailsText));
    page.SSTab1.SetTabCaption(1, text(kReceivedSignalText));
    page.SSTab1.SetTabCaption(2, text(kConditionText));
    page.SSTab1.SetFont(bold);
    // The read and CSV-export texts are shared: kReadText and kSaveCsvText serve both the
    // parameter tab and the condition tab.
    const std::pair<ui::CaptionedControl*, int> commands[] = {
        {&page.SaveParameter, kSaveParameterText}, {&page.SetParameter, kSettingText},
        {&page.ReadParameter, kReadText},          {&page.ProfileStopButton, kStopText},
        {&page.ProfileStartButton, kStartText},    {&page.ProfileSaveButton, kSaveCsvText},
        {&page.ReadInfButton, kReadText},          {&page.SaveInfButton, kSaveCsvText},
        {&page.Frame19, kCollectionKindText}};
    for (const auto& [control, id] : commands) Caption(*control, text(id), bold);

    // The field captions keep 12 points in both languages; only the kinds of waveform, whose
    // English names are long, are smaller in English.
    const ui::Font regular{face, 12, false, false};
    const std::pair<ui::CaptionedControl*, int> fields[] = {
        {&page.SendPatternCheck, kSendPatternItem},       {&page.SendCountCheck, kSendCountItem},
        {&page.MeasureMethodCheck, kMeasureMethodItem},   {&page.SaturateLevelCheck, kSaturateLevelItem},
        {&page.ReceiveBalanceCheck, kReceiveBalanceItem}, {&page.ReceivePeakCheck, kSignalPeekItem},
        {&page.TriggerLevelCheck, kTriggerControlItem},   {&page.Label3, kTriggerLevelItem},
        {&page.TriggerLevelCtlAutoOption, kAutoText},     {&page.TriggerLevelCtlManualOption, kManualText},
        {&page.WindowTimeCheck, kWindowControlItem},      {&page.WindowTimeCtlAutoOption, kAutoText},
        {&page.WindowTimeCtlManualOption, kManualText},   {&page.Label5, kUOpenTimeItem},
        {&page.Label2[0], kDOpenTimeItem},                {&page.AgcCheck, kAgcControlItem},
        {&page.AgcCtlManualOption, kManualText},          {&page.AgcCtlAutoOption, kAutoText},
        {&page.Label7, kUAgcItem},                        {&page.Label6, kDAgcItem},
        {&page.chkTRWaitTim, kSendWaitTimeItem}};
    for (const auto& [control, id] : fields) Caption(*control, text(id), regular);

    // Any nonzero gLangFlag selects 10 points; 0 keeps the 12 points of the field captions.
    const ui::Font kinds{face, cx.app.gLangFlag != 0 ? 10.0 : 12.0, false, false};
    const std::pair<ui::CaptionedControl*, int> kindOptions[] = {
        {&page.CorrelationCalOption, kCorrelationText}, {&page.ReverseFilterOption, kDownFilterText},
        {&page.ForwardFilterOption, kUpFilterText},     {&page.ReverseReceiveOption, kDownWaveText},
        {&page.ForwardReceiveOption, kUpWaveText}};
    for (const auto& [control, id] : kindOptions) Caption(*control, text(id), kinds);

    // The unit labels take 8 points: microseconds for the two open times, percent for the gains,
    // the trigger level and the receive balance, and milliseconds for the send wait time.
    const ui::Font small{face, 8, false, false};
    const std::pair<ui::CaptionedControl*, int> units[] = {
        {&page.Label1[2], kMicrosecondsText}, {&page.Label1[3], kMicrosecondsText},
        {&page.lblGain[0], kPercentText},     {&page.lblGain[1], kPercentText},
        {&page.lblTRWaitTim, kMsText},        {&page.Label1[4], kPercentText},
        {&page.Label1[0], kPercentText}};
    for (const auto& [control, id] : units) Caption(*control, text(id), small);
    // The window's own caption and font come after all the controls; the page is returned so that
    // the caller can go on and show it.
    page.SetCaption(text(kTransitTimeText));
    page.SetFont(small);
    return page;
}

}  // namespace qv
