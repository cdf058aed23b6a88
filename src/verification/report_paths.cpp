/*
 * Splits a path text into its folder, file name and drive using plain character scans. Both "/"
 * and "\" count as separators, and a letter followed by a colon marks a drive. GetPath and
 * GetFilename trim surrounding blanks first, while GetDrive and SeparatorOf look at the text
 * exactly as given. SeparatorOf also chooses the separator that GetPath appends to a text without
 * a dot.
 */
#include "verification/report_paths.h"

#include <cctype>

namespace qv {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string_view TrimBlanks(std::string_view text)
{
    // Only the space character counts as a blank, and an empty or all-blank text gives an empty
    // view.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool HasDriveLetter(std::string_view path)
{
    return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

}  // namespace

char SeparatorOf(std::string_view path)
{
    const auto last = LastSeparator(path);
    if (last != std::string_view::npos) return path[last];
    return HasDriveLetter(path) ? '\\' : '/';
}

bool IsNetworkPath(std::string_view path) { return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]); }

std::string GetPath(std::string_view path)
{
    std::string text(TrimBlanks(path));
    // A dotless text is taken as a folder: "C:\site" gets its own "\" and keeps all of it in the
    // next step. An empty text gets "/" and so gives "/".
    if (text.find('.') == std::string::npos) text += SeparatorOf(text);
    if (const auto last = LastSeparator(text); last != std::string::npos) return text.substr(0, last + 1);
    // With no separator, the drive up to its colon remains: "C:rep.xlsx" gives "C:".
    if (const auto colon = text.find(':'); colon != std::string::npos) return text.substr(0, colon + 1);
    return {};
}

std::string GetFilename(std::string_view path)
{
    const std::string_view text = TrimBlanks(path);
    // A trailing separator marks a folder, which has no file name.
    if (!text.empty() && IsSeparator(text.back())) return {};
    if (const auto last = LastSeparator(text); last != std::string_view::npos) return std::string(text.substr(last + 1));
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return {};
    return std::string(text.substr(colon + 1));
}

std::string GetDrive(std::string_view path)
{
    if (HasDriveLetter(path)) return std::string(path.substr(0, 2));
    if (IsNetworkPath(path)) {
        // The server and the share, each at least one character.
        const auto afterServer = path.find_first_of("/\\", 2);
        // Refuses a missing separator after the server, an empty server, nothing after it, or an
        // empty share. For "\\srv\share\x" the server ends at index 5, and the cut at the next
        // separator gives "\\srv\share".
        if (afterServer == std::string_view::npos || afterServer == 2 || afterServer + 1 >= path.size() ||
            IsSeparator(path[afterServer + 1]))
            return {};
        return std::string(path.substr(0, path.find_first_of("/\\", afterServer + 1)));
    }
    // Any other leading separator gives "/", "\x" included.
    if (!path.empty() && IsSeparator(path[0])) return "/";
    return {};
}

}  // namespace qv
