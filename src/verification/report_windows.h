#pragma once
// What the two verification windows share: their captions, the data kinds' captions, their
// fonts, the overwrite question and the closing message, and the system page's two buttons
// that open them (through the window table), each kept disabled while the other window is
// loaded.

#include <string>
#include <string_view>

#include "ui/types.h"

namespace qv {

struct Context;

// "KTV -> BENCHMARK & VERIFICATION" (English) or "KTV -> 調整 ・ 点検表" (Japanese) with
// `prefix` "KTV" or "CSV".
std::string ReportWindowCaption(const Context& cx, std::string_view prefix);

// "BENCHMARK" for data kind 0, "VERIFICATION1" to "VERIFICATION3" for 1 to 3.
std::string DataKindCaption(const Context& cx, int kind);

// The interface font at 9 points and its bold at 12 points.
ui::Font RegularReportFont(const Context& cx);
ui::Font BoldReportFont(const Context& cx);

// Asks whether the workbook's data of `kind` is to be overwritten: false when the user cancels.
bool ConfirmOverwrite(Context& cx, int kind);

// "Process is complete" with the information icon.
void ShowProcessComplete(Context& cx);

// Sets Enabled of the system page's button `name` ("cmdVeri", "cmdVeriCsv") when the page is
// loaded.
void SetSystemPageButton(Context& cx, std::string_view name, bool enabled);

}  // namespace qv
