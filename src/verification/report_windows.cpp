/*
 * Builds the captions, fonts and message boxes that both verification windows use, from the
 * context's texts and interface settings. It enables or disables a button on the "Form6" window
 * only while that window is loaded. Nothing here keeps state between calls.
 */
#include "verification/report_windows.h"

#include "context.h"
#include "resources/text_ids.h"
#include "verification/csv_report_window.h"
#include "verification/verification_window.h"

namespace qv {

std::string ReportWindowCaption(const Context& cx, std::string_view prefix)
{
    const std::string head = std::string(prefix) + " -> " + cx.Text(kBenchmarkText);
    // A nonzero gLangFlag joins the texts with "&". Otherwise a middle dot joins them and the
    // certificate text follows.
    if (cx.app.gLangFlag != 0) return head + " & " + cx.Text(kVerificationText);
    return head + " ・ " + cx.Text(kVerificationText) + cx.Text(kCertificateText);
}

std::string DataKindCaption(const Context& cx, int kind)
{
    // Any kind other than Benchmark gets its number appended, so kind 2 gives the verification
    // text followed by "2".
    return kind == Benchmark ? cx.Text(kBenchmarkKindText) : cx.Text(kVerificationText) + std::to_string(kind);
}

ui::Font RegularReportFont(const Context& cx) { return {.name = cx.app.gFontName, .size = 9}; }
ui::Font BoldReportFont(const Context& cx) { return {.name = cx.app.gFontName, .size = 12, .bold = true}; }

bool ConfirmOverwrite(Context& cx, int kind)
{
    // The question is chosen by offsetting kHoldsKindText by the kind, so the kinds' texts must
    // have consecutive ids. Only Cancel counts as a refusal.
    return cx.dialogs.MsgBox(cx.Text(kHoldsKindText + kind) + "\r\n" + cx.Text(kOverwriteText),
                             {.buttons = ui::MsgButtons::OkCancel, .icon = ui::MsgIcon::Critical}) !=
           ui::MsgResult::Cancel;
}

void ShowProcessComplete(Context& cx)
{
    cx.dialogs.MsgBox(cx.Text(kCompleteText), {.icon = ui::MsgIcon::Information});
}

void SetSystemPageButton(Context& cx, std::string_view name, bool enabled)
{
    // Does nothing when the page is not loaded or has no control of that name.
    if (ui::Form* page = cx.windows.FindLoaded("Form6"))
        if (ui::Control* button = page->FindControl(std::string(name))) button->SetEnabled(enabled);
}

}  // namespace qv
