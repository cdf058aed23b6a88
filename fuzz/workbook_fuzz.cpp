// The spreadsheet workbook layer on any file: a workbook that opens can be read anywhere, takes
// texts and numbers, and gives them back, also once saved and opened again; a failure is
// reported, and a workbook with a failure is never saved over its file.

#include <fstream>
#include <string>

#include "platform/workbook.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = ScratchFile("fuzz.xlsx");
    const std::string input(reinterpret_cast<const char*>(data), size);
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
