#!/usr/bin/env bash
# Builds everything, starts the simulated converter on a pseudo-terminal, points the tool
# settings file beside the program at it ([PORTS] COM1 and the [COMM] line settings) and starts
# the tool. The simulator stops when the tool ends. Arguments go to the simulator:
#
#   bash scripts/run.sh                       # one converter, point to point (RS-232C)
#   bash scripts/run.sh --stations 1,2,5      # an RS-485 line of converters at stations 1, 2, 5
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh

speed=9600 parity=O stop=1
# A settings file from an older build may lack the edition, without which the tool refuses to
# start: begin again from the template then.
grep -qs '^QV=' build/app/QVN.ini || cp src/resources/QVN.ini build/app/QVN.ini
fifo=$(mktemp -u)
mkfifo "$fifo"
build/sim/convsim --baud "$speed" --parity "$parity" --stop "$stop" --ini build/app/QVN.ini "$@" >"$fifo" &
convsim=$!
trap 'kill "$convsim" 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r device <"$fifo"
echo "simulated converter on $device ($speed,$parity,8,$stop)"
build/app/quorvane2
