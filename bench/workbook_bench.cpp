// One data kind's worth of a verification report written into a template and saved: about
// 6,200 cells, texts (plain and marked), whole numbers and reals, most of them the two waves of
// "GaphData". The same cells are then written by openpyxl into the same template in this run.
// Then workbooks of 2,000 and of 20,000 sheets, each sheet on a part of its own, opened, a cell
// of the first and of the last sheet set, and saved.
//
// Reported:
//   ms_per_report  opening the copied template, setting the cells and saving it
//   openpyxl_ms    the same with openpyxl
//   ratio          openpyxl_ms over ms_per_report. Target: at least 10.
//   ms_2000, ms_20000  opening, writing and saving the workbook of that many sheets
//   growth         ms_20000 over ms_2000: 10 when the work grows as the parts. Target: at most 20.
//
// The program exits with 1 when a target is missed or a workbook cannot be written.

#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/workbook.h"
#include "support/crafted_workbook.h"
#include "targets.h"

namespace {

using namespace qv::platform;
namespace fs = std::filesystem;

const std::string kTemplate = std::string(QV_TEMPLATE_DIR) + "/KTV_VERIFICATION_SRC_eng.xlsx";
constexpr int kOpenpyxlRuns = 5;

// A fresh temporary folder, removed with its files at the end.
struct BenchDir {
    BenchDir()
    {
        std::string tmpl = (fs::temp_directory_path() / "qvbench.XXXXXX").string();
        if (::mkdtemp(tmpl.data()) != nullptr) path = tmpl;
    }
    ~BenchDir()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

enum class Kind { Text, Marked, Integer, Real };
struct BenchCell {
    const char* sheet;
    int row;
    int column;
    Kind kind;
    std::string text;
    double number = 0;
};

BenchCell Text(const char* sheet, int row, int column, std::string text) { return {sheet, row, column, Kind::Text, std::move(text)}; }
BenchCell Marked(const char* sheet, int row, int column, std::string text) { return {sheet, row, column, Kind::Marked, std::move(text)}; }
BenchCell Integer(const char* sheet, int row, int column, std::int32_t n) { return {sheet, row, column, Kind::Integer, "", double(n)}; }
BenchCell Real(const char* sheet, int row, int column, double x) { return {sheet, row, column, Kind::Real, "", x}; }

// The cells of data kind Verification1 in the shape of a report: Page1's shared and per-kind
// cells, Page2's clearing and marks, and the waves of "GaphData".
std::vector<BenchCell> OneDataKind()
{
    std::vector<BenchCell> cells;
    cells.push_back(Text("Page1", 6, 8, "V1.02.03      "));
    cells.push_back(Text("Page1", 6, 23, "3.0.0E"));
    for (int row = 9; row <= 16; ++row) {
        cells.push_back(Marked("Page1", row, 8, "123.45"));
        cells.push_back(Marked("Page1", row, 21, "0.5"));
    }
    for (const int row : {9, 11, 13, 15, 16}) cells.push_back(Text("Page1", row, 12, "[mm]"));
    for (const int row : {12, 13}) cells.push_back(Text("Page1", row, 25, "[m3/h]"));
    for (int row = 19; row <= 41; ++row) {
        if (row == 22 || row == 39 || row == 40) continue;
        if (row == 21 || row == 27 || row == 34) cells.push_back(Text("Page1", row, 13, "[m/s]"));
        cells.push_back(Marked("Page1", row, 18, "1485.2"));
    }
    cells.push_back(Text("Page2", 5, 8, "V1.02.03      "));
    cells.push_back(Text("Page2", 5, 23, "3.0.0E"));
    for (int row = 11; row <= 21; ++row) {
        cells.push_back(Text("Page2", row, 21, ""));
        cells.push_back(Text("Page2", row, 22, ""));
    }
    for (int row = 11; row <= 21; ++row) cells.push_back(Text("Page2", row, row % 3 == 0 ? 22 : 21, "*"));
    const int c = 8;
    cells.push_back(Text("GaphData", 3, c, "2012/11/5 9:3:7"));
    cells.push_back(Text("GaphData", 3, c + 3, "2012/11/5 9:3:8"));
    for (int j = 0; j < 1024; ++j) {
        const int row = 5 + j;
        const auto wave = [j](double phase) { return static_cast<std::int32_t>(30000 * std::sin(j / 9.0 + phase)); };
        cells.push_back(Integer("GaphData", row, c, wave(0)));
        cells.push_back(Integer("GaphData", row, c + 3, wave(0.7)));
        cells.push_back(Real("GaphData", row, c + 1, 12000.5));
        cells.push_back(Real("GaphData", row, c + 2, -12000.5));
        cells.push_back(Real("GaphData", row, c + 4, 11800.25));
        cells.push_back(Real("GaphData", row, c + 5, -11800.25));
    }
    return cells;
}

bool WriteReport(const std::string& path, const std::vector<BenchCell>& cells, std::string& error)
{
    auto book = Workbook::Open(path, error);
    if (!book) return false;
    std::optional<Worksheet> sheet;
    for (const auto& cell : cells) {
        if (!sheet || sheet->Name() != cell.sheet) sheet = book->Sheet(cell.sheet);
        if (!sheet) break;
        switch (cell.kind) {
        case Kind::Text: sheet->SetText(cell.row, cell.column, cell.text); break;
        case Kind::Marked: sheet->SetMarkedText(cell.row, cell.column, cell.text); break;
        case Kind::Integer: sheet->SetInteger(cell.row, cell.column, static_cast<std::int32_t>(cell.number)); break;
        case Kind::Real: sheet->SetReal(cell.row, cell.column, cell.number); break;
        }
    }
    if (book->Save()) return true;
    error = book->Error();
    return false;
}

std::string Json(const BenchCell& cell)
{
    std::string line = std::string("[\"") + cell.sheet + "\", " + std::to_string(cell.row) + ", " + std::to_string(cell.column) + ", ";
    static constexpr const char* kKinds[] = {"text", "marked", "integer", "real"};
    line += std::string("\"") + kKinds[static_cast<int>(cell.kind)] + "\", ";
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", cell.number);
    line += cell.kind == Kind::Text || cell.kind == Kind::Marked ? "\"" + cell.text + "\"" : std::string(number);
    return line + "]";
}

// Milliseconds of one report written by openpyxl, or a negative number when it did not run.
double OpenpyxlMs(const std::vector<BenchCell>& cells, const fs::path& dir)
{
    const auto cellsFile = dir / "cells.jsonl";
    {
        std::ofstream out(cellsFile);
        for (const auto& cell : cells) out << Json(cell) << '\n';
    }
    const std::string command = std::string(QV_PYTHON) + " " + QV_OPENPYXL_WRITE + " '" + kTemplate + "' '" +
                                cellsFile.string() + "' '" + (dir / "openpyxl.xlsx").string() + "' " +
                                std::to_string(kOpenpyxlRuns);
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[64] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    return ::pclose(pipe) == 0 && read ? std::atof(buffer) : -1;
}

void BM_WriteOneDataKind(benchmark::State& state)
{
    const BenchDir bench;
    if (bench.path.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const fs::path& dir = bench.path;
    const auto path = (dir / "report.xlsx").string();
    const auto cells = OneDataKind();
    std::string error;
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(kTemplate, path, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!WriteReport(path, cells, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double openpyxlMs = OpenpyxlMs(cells, dir);
    if (openpyxlMs < 0) {
        state.SkipWithError("openpyxl did not run (python3-openpyxl installed?)");
        return;
    }
    const double oursMs = totalMs / static_cast<double>(state.iterations());
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["ms_per_report"] = oursMs;
    state.counters["openpyxl_ms"] = openpyxlMs;
    qv::bench::Record(state, "ratio", openpyxlMs / oursMs, qv::bench::AtLeast(10));
}

// Milliseconds of opening the workbook of `sheets` sheets at `path`, setting a cell of its first
// and its last sheet and saving it; negative when that failed.
double ManySheetsMs(const std::string& bytes, int sheets, const std::string& path)
{
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    auto book = Workbook::Open(path, error);
    if (!book) return -1;
    for (const int n : {1, sheets})
        if (auto sheet = book->Sheet("S" + std::to_string(n))) sheet->SetInteger(2, 1, n);
    if (!book->Save()) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ManySheets(benchmark::State& state)
{
    const BenchDir bench;
    if (bench.path.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const auto path = (bench.path / "sheets.xlsx").string();
    const auto small = qv::test::ManySheetsWorkbook(2000);
    const auto large = qv::test::ManySheetsWorkbook(20000);
    double smallMs = 0, largeMs = 0;
    for (auto _ : state) {
        const double a = ManySheetsMs(small, 2000, path);
        const double b = ManySheetsMs(large, 20000, path);
        if (a < 0 || b < 0) {
            state.SkipWithError("a workbook of many sheets failed");
            return;
        }
        smallMs += a;
        largeMs += b;
    }
    state.counters["ms_2000"] = smallMs / static_cast<double>(state.iterations());
    state.counters["ms_20000"] = largeMs / static_cast<double>(state.iterations());
    qv::bench::Record(state, "growth", largeMs / smallMs, qv::bench::AtMost(20));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("WriteOneDataKind", BM_WriteOneDataKind)
        ->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("ManySheets", BM_ManySheets)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
    return qv::bench::RunBenchmarks();
}
