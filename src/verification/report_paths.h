#pragma once
// Splitting a path into its folder, file name and drive, as both verification windows do. Both
// "/" and "\" separate folders; a drive path begins with a letter and a colon, a network path with
// two separators, the server and the share. A folder keeps its trailing separator, so a file name
// is appended to it directly.

#include <string>
#include <string_view>

namespace qv {

// The folder part, up to and including the last separator, of `path` with its surrounding blanks
// removed. A text without any "." is taken for a folder and gets a separator first ("C:\site"
// gives "C:\site\", "/srv/site" gives "/srv/site/"). With no separator, the drive up to its
// colon ("C:rep.xlsx" gives "C:"), else "".
std::string GetPath(std::string_view path);

// The file-name part: everything after the last separator, or after the drive's colon when there
// is no separator; "" for a folder (a trailing separator) and for a text with neither.
std::string GetFilename(std::string_view path);

// The drive part: "C:" for a drive path, the leading two separators, server, separator and share
// for a network path ("\\srv\share"), "/" for any other absolute path; "" for a relative path.
std::string GetDrive(std::string_view path);

// The separator `path` uses (its last one); without any, "\" after a drive letter, else "/".
char SeparatorOf(std::string_view path);

// True when `path` begins with two separators: a server and its share follow.
bool IsNetworkPath(std::string_view path);

}  // namespace qv
