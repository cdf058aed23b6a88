/*
 * Turns a rolling log's write notice into message boxes and a note for the page's status line.
 * Tell shows a box when an outage begins and when lines are being lost, and keeps a note only when
 * lines were lost; WithNote appends that note to the page's status text.
 */
#include "monitor/log_notice.h"

#include "context.h"

namespace qv {
namespace {

// The tool's own texts, in the language of the string table's.
bool English(const Context& cx) { return cx.app.gLangOffset != 0; }

std::string LosingText(const Context& cx)
{
    return English(cx) ? "The log file can not be written. The oldest lines waiting for it are being lost."
                       : "ﾛｸﾞﾌｧｲﾙに書込めません。書込みを待つ行が古いものから失われています。";
}

std::string LostText(const Context& cx, std::size_t lines)
{
    return (English(cx) ? "[LOG LINES LOST: " : "[ﾛｸﾞの失われた行: ") + std::to_string(lines) + "]";
}

}  // namespace

bool LogNotice::Tell(const platform::RollingLog::Notice& notice)
{
    if (notice.outageBegins) cx_.dialogs.MsgBox(notice.outageBegins->message(), {.icon = ui::MsgIcon::Critical});
    if (notice.linesLosing) cx_.dialogs.MsgBox(LosingText(cx_), {.icon = ui::MsgIcon::Critical});
    // A notice without lost lines leaves any earlier note in place.
    if (notice.linesLost == 0) return false;
    note_ = LostText(cx_, notice.linesLost);
    return true;
}

std::string LogNotice::WithNote(std::string_view status) const
{
    std::string text(status);
    if (!note_.empty()) text += " " + note_;
    return text;
}

}  // namespace qv
