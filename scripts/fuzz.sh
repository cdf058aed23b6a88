#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ and runs every one of them at once for a minute.
# A crash, a sanitizer report or a broken invariant fails; the input that found it is kept in
# build-fuzz/findings/<target>/ and its report in build-fuzz/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O1 -g1" \
  -DQV_FUZZ=ON -DQV_BUILD_APP=OFF -DQV_WERROR=ON >/dev/null
cmake --build build-fuzz --target fuzz_all -j"$(nproc)"

seconds=60
names=() pids=()
for target in build-fuzz/fuzz/fuzz_*; do
  name=${target#build-fuzz/fuzz/fuzz_}
  # New inputs go to the first folder, which later runs start from; fuzz/corpus/ holds seeds.
  mkdir -p "build-fuzz/corpus/$name" "build-fuzz/findings/$name"
  seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds=("fuzz/corpus/$name")
  "$target" -max_total_time="$seconds" -artifact_prefix="build-fuzz/findings/$name/" \
    "build-fuzz/corpus/$name" "${seeds[@]}" >"build-fuzz/$name.log" 2>&1 &
  names+=("$name") pids+=($!)
done
failed=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -o 'Done [0-9]* runs' "build-fuzz/${names[$i]}.log")"
  else
    failed=1
    echo "fuzz ${names[$i]}: FOUND A FAULT (build-fuzz/${names[$i]}.log, input in build-fuzz/findings/${names[$i]}/)"
    grep -A30 -m1 -E '^==[0-9]+==|^SUMMARY' "build-fuzz/${names[$i]}.log" || tail -30 "build-fuzz/${names[$i]}.log"
  fi
done
exit "$failed"
