// The main window's preparation of the transit-time page: its captions and fonts in the
// user-interface language, set again at every opening.

#include "context.h"
#include "resources/text_ids.h"
#include "transit/transit_page.h"

namespace qv {
namespace {

void Caption(ui::CaptionedControl& control, const std::string& caption, const ui::Font& font)
{
    control.SetCaption(caption);
    control.SetFont(font);
}

}  // namespace

Form11& C09_DENPAN_FrmInit(Context& cx)
{
    Form11& page = cx.forms.Get<Form11>();
    const std::string& face = cx.app.gFontName;
    const auto text = [&cx](int id) { return cx.Text(id); };

    const ui::Font bold{face, 12, true, false};
    page.SSTab1.SetTabCaption(0, text(kDetailsText));
    page.SSTab1.SetTabCaption(1, text(kReceivedSignalText));
    page.SSTab1.SetTabCaption(2, text(kConditionText));
    page.SSTab1.SetFont(bold);
    const std::pair<ui::CaptionedControl*, int> commands[] = {
        {&page.SaveParameter, 2140},      {&page.SetParameter, 1650},       {&page.ReadParameter, 2030},
        {&page.ProfileStopButton, 1970},  {&page.ProfileStartButton, 1230}, {&page.ProfileSaveButton, 180},
        {&page.ReadInfButton, 2030},      {&page.SaveInfButton, 180},       {&page.Frame19, 1440}};
    for (const auto& [control, id] : commands) Caption(*control, text(id), bold);

    // The field captions keep 12 points in both languages; only the kinds of waveform, whose
    // English names are long, are smaller in English.
    const ui::Font regular{face, 12, false, false};
    const std::pair<ui::CaptionedControl*, int> fields[] = {
        {&page.SendPatternCheck, 1730},           {&page.SendCountCheck, 1750},
        {&page.MeasureMethodCheck, 1890},         {&page.SaturateLevelCheck, 2170},
        {&page.ReceiveBalanceCheck, 3430},        {&page.ReceivePeakCheck, 1410},
        {&page.TriggerLevelCheck, 871},           {&page.Label3, 870},
        {&page.TriggerLevelCtlAutoOption, 550},   {&page.TriggerLevelCtlManualOption, 1050},
        {&page.WindowTimeCheck, 530},             {&page.WindowTimeCtlAutoOption, 550},
        {&page.WindowTimeCtlManualOption, 1050},  {&page.Label5, 560},
        {&page.Label2[0], 570},                   {&page.AgcCheck, 170},
        {&page.AgcCtlManualOption, 1050},         {&page.AgcCtlAutoOption, 550},
        {&page.Label7, 171},                      {&page.Label6, 172},
        {&page.chkTRWaitTim, 4904}};
    for (const auto& [control, id] : fields) Caption(*control, text(id), regular);

    const ui::Font kinds{face, cx.app.gLangFlag != 0 ? 10.0 : 12.0, false, false};
    const std::pair<ui::CaptionedControl*, int> kindOptions[] = {
        {&page.CorrelationCalOption, 1710}, {&page.ReverseFilterOption, 1280}, {&page.ForwardFilterOption, 1570},
        {&page.ReverseReceiveOption, 1290}, {&page.ForwardReceiveOption, 1580}};
    for (const auto& [control, id] : kindOptions) Caption(*control, text(id), kinds);

    const ui::Font small{face, 8, false, false};
    const std::pair<ui::CaptionedControl*, int> units[] = {
        {&page.Label1[2], 110}, {&page.Label1[3], 110}, {&page.lblGain[0], 10}, {&page.lblGain[1], 10},
        {&page.lblTRWaitTim, 70}, {&page.Label1[4], 10}, {&page.Label1[0], 10}};
    for (const auto& [control, id] : units) Caption(*control, text(id), small);
    page.SetCaption(text(kTransitTimeText));
    page.SetFont(small);
    return page;
}

}  // namespace qv
