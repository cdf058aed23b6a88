// The spreadsheet workbook layer on any file: a workbook that opens can be read anywhere, takes
// texts and numbers, and gives them back, also once saved and opened again; a failure is
// reported, and a workbook with a failure is never saved over its file.
//
// An input is a workbook file when it starts as a ZIP archive does ("PK"). Any other input gives
// parts of the English report template anew: one or more parts separated by NUL bytes, each a
// line with the part's name and then its content. So changed bytes reach the XML of the sheets,
// the shared texts and the workbook's own parts, where in a compressed file they would only make
// the archive unreadable.

#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/workbook.h"
#include "platform/zip_package.h"
#include "support/checks.h"

namespace {

using namespace qv::platform;
using qv::fuzz::FileBytes;
using qv::fuzz::Require;
using qv::fuzz::ScratchFile;

// What the target writes into a sheet, at places that depend on the input's size.
struct Cells {
    explicit Cells(std::size_t size)
        : row(1 + static_cast<int>(size % 1100)), column(1 + static_cast<int>(size / 7 % 40))
    {
    }
    int row, column;
    const std::string text = "<&> \"=1+1\" 日本語";
    static constexpr std::int32_t kInteger = -2147483647 - 1;
    static constexpr double kReal = 12.345e-7;
};

void Write(Worksheet& sheet, const Cells& at)
{
    sheet.SetText(at.row, at.column, at.text);
    sheet.SetMarkedText(at.row, at.column + 1, "114.30");
    sheet.SetInteger(at.row + 1, at.column, Cells::kInteger);
    sheet.SetReal(at.row + 1, at.column + 1, Cells::kReal);
}

void ReadsBack(const Worksheet& sheet, const Cells& at)
{
    const auto is = [&](int row, int column, CellValue::Kind kind, const std::string& text, double number) {
        const auto value = sheet.Value(row, column);
        Require(value && value->kind == kind && value->text == text && value->number == number);
    };
    is(at.row, at.column, CellValue::Kind::Text, at.text, 0);
    is(at.row, at.column + 1, CellValue::Kind::Text, "114.30", 0);
    is(at.row + 1, at.column, CellValue::Kind::Number, "", Cells::kInteger);
    is(at.row + 1, at.column + 1, CellValue::Kind::Number, "", Cells::kReal);
}

// The file an input stands for; nothing when its parts cannot be put in the template.
std::optional<std::string> FileOf(std::string_view input)
{
    if (input.empty() || input.starts_with("PK")) return std::string(input);
    static const std::string kTemplate = FileBytes(std::string(QV_TEMPLATE_DIR) + "/KTV_VERIFICATION_SRC_eng.xlsx");
    ZipError error;
    auto package = ZipPackage::Open(kTemplate, error);
    Require(package != nullptr);
    while (!input.empty()) {
        const auto end = input.find('\0');
        const auto part = input.substr(0, end);
        const auto newline = part.find('\n');
        if (newline == std::string_view::npos || newline == 0) return std::nullopt;
        package->Replace(part.substr(0, newline), std::string(part.substr(newline + 1)));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    if (!package->Build(error.text)) return std::nullopt;
    return package->Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = ScratchFile("fuzz.xlsx");
    const auto file = FileOf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file) return 0;
    const std::string& input = *file;
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input;
    }
    std::string error;
    auto book = Workbook::Open(path, error);
    if (!book) {
        Require(!error.empty());
        return 0;
    }
    const Cells at(size);
    for (const char* name : {"Page1", "Page2", "GaphData", "Sheet1"}) {
        auto sheet = book->Sheet(name);
        if (!sheet) continue;
        for (int row = 1; row <= 40; ++row)
            for (int column = 1; column <= 30; ++column) sheet->Value(row, column);
        Write(*sheet, at);
        if (book->Error().empty()) ReadsBack(*sheet, at);
    }
    if (!book->Error().empty()) {
        Require(!book->Save());
        Require(FileBytes(path) == input);
        return 0;
    }
    if (!book->Save()) {
        Require(!book->Error().empty() && FileBytes(path) == input);
        return 0;
    }
    book = Workbook::Open(path, error);
    Require(book != nullptr);
    for (const char* name : {"Page1", "Page2", "GaphData", "Sheet1"})
        if (auto sheet = book->Sheet(name)) ReadsBack(*sheet, at);
    return 0;
}
