#!/usr/bin/env bash
# Renders a report workbook to PDF and to one PNG picture per page with LibreOffice, so that its
# pages and charts can be looked at without a spreadsheet program at hand:
#
#   scripts/render_workbook.sh WORKBOOK.xlsx [OUTPUT_FOLDER]
#
# Writes OUTPUT_FOLDER/<name>.pdf and <name>-<page>.png (the folder defaults to the workbook's).
# Needs the Debian packages libreoffice-calc and poppler-utils; the tests do not use it.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 WORKBOOK.xlsx [OUTPUT_FOLDER]" >&2; exit 2; }
workbook=$(realpath "$1")
out=$(realpath "${2:-$(dirname "$workbook")}")
name=$(basename "${workbook%.*}")
mkdir -p "$out"
# A profile of its own, so that a running LibreOffice or another render does not get in the way.
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
libreoffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir "$out" "$workbook" >/dev/null
pdftoppm -png -r 70 "$out/$name.pdf" "$out/$name"
ls "$out/$name".pdf "$out/$name"-*.png
