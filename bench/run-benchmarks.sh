#!/bin/sh
# SPDX-License-Identifier: Zlib
# Runs every benchmark of a build and prints their figures as one table,
# headed by the date and the machine (bench/README.md keeps the last one).
# Needs no display: the in-process programs use SDL's offscreen driver or,
# with --driver=glx, an Xvfb of their own; the process one starts its own
# Xvfb, and openbox on it.
# With a second folder, the Windows benchmarks' cross build (bench/windows),
# those run too, under Wine; with a third, the browser benchmarks' pages
# (bench/web), those run in headless Chromium.
#   usage: run-benchmarks.sh BUILD_DIR [WINDOWS_BUILD_DIR [WEB_PAGES_DIR]]
set -u
bin="${1:?usage: $0 BUILD_DIR [WINDOWS_BUILD_DIR [WEB_PAGES_DIR]]}/bench"
windows="${2:-}"
web="${3:-}"
table=$(mktemp)
trap 'rm -f "$table"' EXIT

failed=""
# run PROGRAM [ARGUMENTS...]
run() {
  program=$1
  shift
  echo "== $program $*"
  "$bin/$program" --table="$table" "$@" || failed="$failed $program"
}
run sferon-bench-frames --driver=offscreen
run sferon-bench-frames --driver=glx
run sferon-bench-loop --driver=offscreen
run sferon-bench-loop --driver=glx --size=870x500
run sferon-bench-loop --driver=glx --size=1740x1000
run sferon-bench-process
if [ -n "$windows" ]; then
  echo "== sferon-bench-windows-frames, sferon-bench-windows-startup (under Wine)"
  sh "$(dirname "$0")/windows/run-windows-bench.sh" "$windows" "$table" "$bin/sferon-bench-windows-startup" ||
    failed="$failed sferon-bench-windows"
fi
if [ -n "$web" ]; then
  echo "== bench/web/bench.mjs (headless Chromium)"
  node "$(dirname "$0")/web/bench.mjs" "$web" "$table" || failed="$failed bench/web"
fi

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo
echo "Measured $(date -u +%Y-%m-%d) on $(nproc) CPUs ($cpu), $(uname -sr), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
echo
echo "| Figure | Measured | Target | Met |"
echo "|---|---|---|---|"
cat "$table"
if [ -n "$failed" ]; then
  echo "benchmarks that failed to run:$failed" >&2
  exit 1
fi
