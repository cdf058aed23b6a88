#!/usr/bin/python3
"""Makes the three verification report templates in src/resources/templates/.

    scripts/make_report_templates.py

Each template has the sheets "Page1", "Page2" and "GaphData" that the report writer fills: the
labels of every row and column it writes, the headings of the four data kinds, the fault items
of Page2, and on Page2 one line chart per data kind of the forward (U) and reverse (D) waves
with their trigger-level lines, drawn from "GaphData". The cells the writer fills are empty
(row 3 of "GaphData" is how the tool learns which data kinds a report holds). "GaphData" is a
hidden sheet, so that a report prints as its two pages and not as the 1024 rows of its waves.

The files are made the same way every time (fixed dates, fixed entry order and times), so a
change to this script shows as a change of the templates and nothing else. Needs python3-openpyxl.
"""

import datetime
import io
import os
import sys
import zipfile

from openpyxl import Workbook
from openpyxl.chart import LineChart, Reference
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "templates")
FIXED_TIME = datetime.datetime(2024, 1, 1)

KINDS = 4
SAMPLES = 1024
FIRST_SAMPLE_ROW = 5

# Texts of each language. The English template with the logo flag (kwe) differs from the plain
# English one only in its title block, which leaves room for the partner's logo.
TEXTS = {
    "eng": {
        "font": "Arial",
        "title": "Quorvane2 Verification Report",
        "page2": "Quorvane2 Verification Report (2)",
        "software": "Software version No.",
        "loader": "Loader software version No.",
        "settings": "Settings",
        "pipe": ["Pipe outer diameter", "Pipe material", "Wall thickness", "Lining material",
                 "Lining thickness", "Kind of fluid", "Sound velocity in fluid",
                 "Dynamic viscosity coefficient"],
        "range": ["Range kind [unit]", "Damping", "Range type", "Full scale 1", "Full scale 2",
                  "Hysteresis", "Burnout (current)", "Burnout timer"],
        "item": "Item",
        "unit": "Unit",
        "kinds": ["Benchmark", "Verification1", "Verification2", "Verification3"],
        "block": {
            19: "Date", 20: "Time", 21: "Sensor spacing",
            23: "Measurement method", 24: "Trigger control", 25: "Trigger level - Up",
            26: "Trigger level - Down", 27: "Measured sound velocity", 28: "Transit time T0C",
            29: "Transit time - Up T1", 30: "Transit time - Down T2",
            31: "Average transit time T0", 32: "Transit time difference DT",
            33: "Reynolds number Re", 34: "Flow velocity V", 35: "Signal power - Up",
            36: "Signal power - Down", 37: "Signal peak - Up", 38: "Signal peak - Down",
            41: "Internal fault detection",
        },
        "measurement": "Measurement data",
        "result": "Result",
        "faults": "Internal fault detection",
        "normal": "Normal",
        "error": "Error",
        "fault_items": {
            11: "E1:Device error1", 12: "E1:Device error2", 13: "E2:Data collection error",
            14: "E2:Window scanning", 15: "E2:No received signal", 16: "E2:Received signal error",
            17: "E2:Received signal range over", 18: "Reserve", 19: "E2:Calculation failure",
            20: "Reserve", 21: "E4:Range over",
        },
        "waveforms": "Received waveforms",
        "wave_data": "Waveform data",
        "time": "Measurement time",
        "sample": "No.",
        "columns": ["U:RECEIVED DATA", "U level", "U -level", "D:RECEIVED DATA", "D level", "D -level"],
        "axis_x": "Sample",
        "axis_y": "Amplitude",
    },
    "jpn": {
        "font": "ＭＳ ゴシック",
        "title": "Quorvane2 検証報告書",
        "page2": "Quorvane2 検証報告書 (2)",
        "software": "ソフトウェアバージョン No.",
        "loader": "ローダソフトウェアバージョン No.",
        "settings": "設定",
        "pipe": ["配管外径", "配管材質", "配管肉厚", "ライニング材質", "ライニング厚",
                 "流体の種類", "流体音速", "動粘度係数"],
        "range": ["レンジ種別[単位]", "ダンピング", "レンジタイプ", "フルスケール1", "フルスケール2",
                  "ヒステリシス", "バーンアウト(電流)", "バーンアウトタイマ"],
        "item": "項目",
        "unit": "単位",
        "kinds": ["ベンチマーク", "検証1", "検証2", "検証3"],
        "block": {
            19: "日付", 20: "時刻", 21: "センサ取付寸法",
            23: "測定方式", 24: "トリガ制御", 25: "トリガレベル-上流",
            26: "トリガレベル-下流", 27: "測定音速", 28: "伝搬時間 T0C",
            29: "上流伝搬時間 T1", 30: "下流伝搬時間 T2",
            31: "平均伝搬時間 T0", 32: "伝搬時間差 DT",
            33: "レイノルズ数 Re", 34: "流速 V", 35: "受信強度-上流",
            36: "受信強度-下流", 37: "受信ピーク-上流", 38: "受信ピーク-下流",
            41: "内部故障検出",
        },
        "measurement": "計測データ",
        "result": "判定",
        "faults": "内部故障検出",
        "normal": "正常",
        "error": "異常",
        "fault_items": {
            11: "E1:ﾃﾞﾊﾞｲｽｴﾗｰ1", 12: "E1:ﾃﾞﾊﾞｲｽｴﾗｰ2", 13: "E2:収集ｴﾗｰ",
            14: "E2:ｳｨﾝﾄﾞｳｽｷｬﾝ", 15: "E2:受信なし", 16: "E2:受信異常",
            17: "E2:受信ｵｰﾊﾞ", 18: "予備", 19: "E2:演算ｴﾗｰ",
            20: "予備", 21: "E4:ﾚﾝｼﾞｵｰﾊﾞ",
        },
        "waveforms": "受信波形",
        "wave_data": "波形データ",
        "time": "計測日時",
        "sample": "No.",
        "columns": ["正方向受信波", "U レベル", "U -レベル", "逆方向受信波", "D レベル", "D -レベル"],
        "axis_x": "サンプル",
        "axis_y": "振幅",
    },
}
TEXTS["kwe"] = dict(TEXTS["eng"], title="Flow Meter Verification Report",
                    page2="Flow Meter Verification Report (2)")

# Units that do not depend on the converter stand in the template; the others are written.
STATIC_UNITS_LEFT = {}
STATIC_UNITS_RIGHT = {10: "[sec]", 14: "[%]", 16: "[sec]"}
STATIC_UNITS_BLOCK = {25: "[%]", 26: "[%]", 28: "[usec]", 29: "[usec]", 30: "[usec]",
                      31: "[usec]", 32: "[nsec]", 35: "[%]", 36: "[%]"}

PAGE1_VALUE_COLUMNS = [15, 18, 21, 24]   # O, R, U, X
PAGE2_MARK_COLUMNS = [19, 21, 23, 25]    # S, U, W, Y (and the column right of each)

thin = Side(style="thin")
BOX = Border(left=thin, right=thin, top=thin, bottom=thin)
HEADING_FILL = PatternFill("solid", fgColor="DDE4EE")
CENTER = Alignment(horizontal="center", vertical="center")
LEFT = Alignment(horizontal="left", vertical="center")


class Sheet:
    """A sheet with the fonts of one language."""

    def __init__(self, ws, font_name):
        self.ws = ws
        self.font = Font(name=font_name, size=10)
        self.bold = Font(name=font_name, size=10, bold=True)
        self.title_font = Font(name=font_name, size=16, bold=True)

    def box(self, row, first, last, text=None, *, bold=False, fill=None, align=LEFT, font=None):
        """A bordered field over columns first..last of `row`, merged, with `text` or empty."""
        cell = self.ws.cell(row=row, column=first)
        if text is not None:
            cell.value = text
        if last > first:
            self.ws.merge_cells(start_row=row, start_column=first, end_row=row, end_column=last)
        for column in range(first, last + 1):
            c = self.ws.cell(row=row, column=column)
            c.border = BOX
            c.font = font or (self.bold if bold else self.font)
            c.alignment = align
            if fill:
                c.fill = fill
        return cell

    def heading(self, row, text, first=2, last=26):
        self.box(row, first, last, text, bold=True, fill=HEADING_FILL)

    def title(self, text):
        self.ws.merge_cells(start_row=1, start_column=1, end_row=2, end_column=26)
        cell = self.ws.cell(row=1, column=1, value=text)
        cell.font = self.title_font
        cell.alignment = CENTER


def narrow_columns(ws, count=26, width=4.6):
    for column in range(1, count + 1):
        ws.column_dimensions[ws.cell(row=1, column=column).column_letter].width = width


def print_setup(ws):
    ws.page_setup.paperSize = ws.PAPERSIZE_A4
    ws.page_setup.orientation = "portrait"
    ws.page_setup.fitToWidth = 1
    ws.page_setup.fitToHeight = 0
    ws.sheet_properties.pageSetUpPr.fitToPage = True
    ws.print_options.horizontalCentered = True


def version_row(sheet, row, t):
    sheet.box(row, 2, 7, t["software"], bold=True, fill=HEADING_FILL)
    sheet.box(row, 8, 15)                      # H: the converter's software version
    sheet.box(row, 16, 22, t["loader"], bold=True, fill=HEADING_FILL)
    sheet.box(row, 23, 26)                     # W: the tool's version


def make_page1(ws, t, logo_space):
    s = Sheet(ws, t["font"])
    narrow_columns(ws)
    print_setup(ws)
    s.title(t["title"])
    if logo_space:
        ws.row_dimensions[1].height = 30
        ws.row_dimensions[2].height = 30
    version_row(s, 6, t)

    s.heading(8, t["settings"])
    for i, label in enumerate(t["pipe"]):
        row = 9 + i
        s.box(row, 2, 7, label)
        s.box(row, 8, 11, align=CENTER)        # H: value
        s.box(row, 12, 13, STATIC_UNITS_LEFT.get(row), align=CENTER)   # L: unit
    for i, label in enumerate(t["range"]):
        row = 9 + i
        s.box(row, 15, 20, label)
        s.box(row, 21, 24, align=CENTER)       # U: value
        s.box(row, 25, 26, STATIC_UNITS_RIGHT.get(row), align=CENTER)  # Y: unit

    s.box(18, 2, 12, t["item"], bold=True, fill=HEADING_FILL, align=CENTER)
    s.box(18, 13, 14, t["unit"], bold=True, fill=HEADING_FILL, align=CENTER)
    for kind, column in enumerate(PAGE1_VALUE_COLUMNS):
        s.box(18, column, column + 2, t["kinds"][kind], bold=True, fill=HEADING_FILL, align=CENTER)
    for row, label in t["block"].items():
        s.box(row, 2, 12, label)
        s.box(row, 13, 14, STATIC_UNITS_BLOCK.get(row), align=CENTER)  # M: unit
        for column in PAGE1_VALUE_COLUMNS:
            s.box(row, column, column + 2, align=CENTER)
    s.heading(22, t["measurement"])
    s.heading(40, t["result"])


def make_page2(ws, data, t):
    s = Sheet(ws, t["font"])
    narrow_columns(ws, count=18, width=3.6)
    for column in range(PAGE2_MARK_COLUMNS[0], PAGE2_MARK_COLUMNS[-1] + 2):
        ws.column_dimensions[ws.cell(row=1, column=column).column_letter].width = 7.5
    print_setup(ws)
    s.title(t["page2"])
    version_row(s, 5, t)

    s.heading(8, t["faults"])
    s.box(9, 2, 18, t["item"], bold=True, fill=HEADING_FILL, align=CENTER)
    s.box(10, 2, 18, None, fill=HEADING_FILL)
    for kind, column in enumerate(PAGE2_MARK_COLUMNS):
        s.box(9, column, column + 1, t["kinds"][kind], bold=True, fill=HEADING_FILL, align=CENTER)
        s.box(10, column, column, t["normal"], fill=HEADING_FILL, align=CENTER)
        s.box(10, column + 1, column + 1, t["error"], fill=HEADING_FILL, align=CENTER)
    for row, label in t["fault_items"].items():
        s.box(row, 2, 18, label)
        for column in PAGE2_MARK_COLUMNS:
            s.box(row, column, column, align=CENTER)
            s.box(row, column + 1, column + 1, align=CENTER)

    s.heading(23, t["waveforms"])
    anchors = ["B25", "S25", "B43", "S43"]
    for kind in range(KINDS):
        ws.add_chart(wave_chart(data, kind, t), anchors[kind])


def wave_chart(data, kind, t):
    """The U and D waves of one data kind with their trigger-level lines."""
    base = 6 * kind + 2
    last = FIRST_SAMPLE_ROW + SAMPLES - 1
    chart = LineChart()
    chart.title = t["kinds"][kind]
    chart.width = 11.5
    chart.height = 8.5
    chart.y_axis.title = t["axis_y"]
    chart.x_axis.title = t["axis_x"]
    chart.x_axis.tickLblSkip = 128
    chart.x_axis.tickMarkSkip = 128
    chart.x_axis.tickLblPos = "low"           # below the plot, not across the waves at 0
    chart.legend.position = "b"
    # Newer spreadsheet programs hide axes unless told otherwise.
    chart.x_axis.delete = False
    chart.y_axis.delete = False
    # The waves stand on a hidden sheet: plot them whatever a program counts as hidden cells.
    chart.visible_cells_only = False
    colours = ["1F5FBF", "7FA7E0", "7FA7E0", "C0392B", "E59A90", "E59A90"]
    for offset in range(6):
        column = base + offset
        values = Reference(data, min_col=column, min_row=FIRST_SAMPLE_ROW - 1, max_row=last)
        chart.add_data(values, titles_from_data=True)
        series = chart.series[-1]
        series.smooth = False
        series.marker.symbol = "none"
        series.graphicalProperties.line.solidFill = colours[offset]
        series.graphicalProperties.line.width = 12700 if offset % 3 == 0 else 9525
        if offset % 3 != 0:
            series.graphicalProperties.line.dashStyle = "dash"
    chart.set_categories(Reference(data, min_col=1, min_row=FIRST_SAMPLE_ROW, max_row=last))
    return chart


def make_graph_data(ws, t):
    s = Sheet(ws, t["font"])
    ws.column_dimensions["A"].width = 16
    for column in range(2, 2 + 6 * KINDS):
        ws.column_dimensions[ws.cell(row=1, column=column).column_letter].width = 17
    cell = ws.cell(row=1, column=1, value=t["wave_data"])
    cell.font = s.bold
    for kind in range(KINDS):
        base = 6 * kind + 2
        s.box(2, base, base + 5, t["kinds"][kind], bold=True, fill=HEADING_FILL, align=CENTER)
        for offset, label in enumerate(t["columns"]):
            s.box(4, base + offset, base + offset, label, bold=True, fill=HEADING_FILL, align=CENTER)
    s.box(3, 1, 1, t["time"], bold=True, fill=HEADING_FILL)
    s.box(4, 1, 1, t["sample"], bold=True, fill=HEADING_FILL, align=CENTER)
    for j in range(SAMPLES):
        ws.cell(row=FIRST_SAMPLE_ROW + j, column=1, value=j + 1).font = s.font
    ws.freeze_panes = "B5"
    ws.sheet_state = "hidden"


def make_template(code):
    t = TEXTS[code]
    wb = Workbook()
    page1 = wb.active
    page1.title = "Page1"
    page2 = wb.create_sheet("Page2")
    data = wb.create_sheet("GaphData")
    make_page1(page1, t, logo_space=(code == "kwe"))
    make_graph_data(data, t)
    make_page2(page2, data, t)
    wb.properties.creator = "Quorvane2"
    wb.properties.lastModifiedBy = "Quorvane2"
    wb.properties.created = FIXED_TIME
    wb.properties.modified = FIXED_TIME
    buffer = io.BytesIO()
    wb.save(buffer)
    return reproducible(buffer.getvalue())


# The program that made the file, in place of the one openpyxl names.
APP_PROPERTIES = (b'<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/'
                  b'extended-properties"><Application>Quorvane2</Application></Properties>')


def reproducible(package):
    """The package with every entry dated FIXED_TIME, so that equal content gives equal bytes,
    and the content types first, where programs that sniff a file's kind look for them."""
    source = zipfile.ZipFile(io.BytesIO(package))
    infos = sorted(source.infolist(), key=lambda info: info.filename != "[Content_Types].xml")
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as target:
        for info in infos:
            entry = zipfile.ZipInfo(info.filename, date_time=FIXED_TIME.timetuple()[:6])
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o644 << 16
            data = APP_PROPERTIES if info.filename == "docProps/app.xml" else source.read(info.filename)
            target.writestr(entry, data)
    return out.getvalue()


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for code in ("jpn", "eng", "kwe"):
        path = os.path.join(OUT_DIR, f"KTV_VERIFICATION_SRC_{code}.xlsx")
        with open(path, "wb") as f:
            f.write(make_template(code))
        print(os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
