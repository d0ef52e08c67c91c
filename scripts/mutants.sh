#!/bin/sh
# SPDX-License-Identifier: Zlib
# Plants the slips of a list (tests/mutants/slips.txt) one at a time in a
# copy of the tree, and tells for each whether a test catches it:
#   mutants.sh LIST WORK JOBS
# Run it from the tree; the tree itself is never changed. WORK holds the
# copy (WORK/src), one build of it (WORK/build: Debug,
# without sanitizers; only what a slip touches is rebuilt) and the logs
# (WORK/log). MUTANTS_ONLY=REGEX plants only the slips whose "file: find"
# matches it (grep -E).
#
# A slip is caught when the tests named for it fail, fail again when run
# once more, and pass on the unchanged code; the last is checked at the
# end, for every test that failed twice, in one run on the tree restored.
# A test that fails on the unchanged code too catches nothing. A slip whose
# text is not found exactly once in its file, that does not build, or whose
# pattern names no test is an error of the list, reported and not scored.
# A slip marked "unseen" (no user could ever see it) is not planted.
set -eu

list=$1
# Absolute: the Windows build is configured from a folder of its own.
work=$(mkdir -p "$2" && cd "$2" && pwd)
jobs=$3
only=${MUTANTS_ONLY:-}
tree=$(git rev-parse --show-toplevel)
src=$work/src
build=$work/build
log=$work/log
cross=$build/tests/windows/cross
started=$(date +%s)
us=$(printf '\037')

mkdir -p "$src" "$build" "$log"

say() { printf '%s\n' "$*"; }
seconds_since() { echo $(($(date +%s) - $1)); }

# The copy: the tree's files as they are now (committed or not), each
# copied only when it differs, with a new time, so that the build redoes
# what changed and nothing else; files gone from the tree go from the copy.
sync_copy() {
  git -C "$tree" ls-files -co --exclude-standard | LC_ALL=C sort > "$log/files"
  (cd "$src" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) > "$log/copied"
  LC_ALL=C comm -13 "$log/files" "$log/copied" | while IFS= read -r f; do rm -f "$src/$f"; done
  while IFS= read -r f; do
    [ -f "$tree/$f" ] || continue
    if ! cmp -s "$tree/$f" "$src/$f"; then
      mkdir -p "$(dirname "$src/$f")"
      cp "$tree/$f" "$src/$f"
    fi
  done < "$log/files"
  # What the tree installs and keeps out of git (the browser tests' npm
  # client), shared, not copied.
  git -C "$tree" ls-files -oi --exclude-standard --directory | grep 'node_modules/$' | while IFS= read -r d; do
    d=${d%/}
    [ -e "$src/$d" ] || { mkdir -p "$(dirname "$src/$d")" && ln -s "$tree/$d" "$src/$d"; }
  done
}

# The list as records: list line, file, tests, unseen, error, find, replace.
parse_list() {
  awk -v us="$us" '
    function trim(s) { sub(/^[ \t]+/, "", s); sub(/[ \t]+$/, "", s); return s }
    /^[ \t]*(#|$)/ { next }
    /^file[ \t]/ { file = trim(substr($0, 5)); tests = ""; next }
    /^tests[ \t]/ { tests = trim(substr($0, 6)); next }
    {
      line = $0; unseen = ""; own = tests
      n = split(line, part, /[ \t];;[ \t]/)
      for (i = 2; i <= n; i++) {
        p = trim(part[i])
        if (p ~ /^tests[ \t]/) own = trim(substr(p, 6))
        else if (p ~ /^unseen/) { unseen = trim(substr(p, 7)); sub(/^:[ \t]*/, "", unseen) }
        else { print NR us file us own us "" us "unknown field: " p us "" us ""; next }
      }
      at = index(part[1], "==>")
      if (at == 0) { print NR us file us own us "" us "no ==>" us "" us ""; next }
      if (file == "") { print NR us file us own us "" us "no file line before it" us "" us ""; next }
      find = trim(substr(part[1], 1, at - 1)); repl = trim(substr(part[1], at + 3))
      if (find == repl) { print NR us file us own us "" us "the slip changes nothing" us "" us ""; next }
      if (unseen == "" && line ~ /;;[ \t]*unseen/) unseen = "(no reason given)"
      print NR us file us own us unseen us "" us find us repl
    }' "$list"
}

# Replaces the one place of FIND in FILE; exit 2: not found, 3: found more
# than once.
plant() {
  perl -e '
    my ($file, $find, $repl) = @ARGV;
    open(my $in, "<", $file) or exit 2;
    local $/; my $text = <$in>; close $in;
    my $n = () = $text =~ /\Q$find\E/g;
    exit 2 if $n == 0;
    exit 3 if $n > 1;
    $text =~ s/\Q$find\E/$repl/;
    open(my $out, ">", $file) or exit 4;
    print $out $text; close $out;' "$1" "$2" "$3"
}

# The Linux build, and the Windows one where the slip is Windows code or
# its tests run under Wine.
build_copy() {
  cmake --build "$build" -j "$jobs" > "$log/build" 2>&1 || return 1
  case "$1|$2" in
    platform/windows/* | *windows*)
      cmake -DSOURCE="$src" -DBINARY="$cross" -DJOBS="$jobs" -P "$src/tests/windows/CrossBuild.cmake" \
        >> "$log/build" 2>&1 || return 1 ;;
  esac
}

# Runs the tests (ctest arguments) and leaves the numbers of those that
# failed in $log/failed ("N:name" lines).
run_tests() {
  rm -f "$build/Testing/Temporary/LastTestsFailed.log"
  (cd "$build" && ctest -j "$jobs" --timeout 300 "$@") > "$log/ctest" 2>&1 || true
  if [ -f "$build/Testing/Temporary/LastTestsFailed.log" ]; then
    cp "$build/Testing/Temporary/LastTestsFailed.log" "$log/failed"
  else
    : > "$log/failed"
  fi
}

numbers_of() { cut -d: -f1 "$1" | paste -sd, -; }

# The first three names of a list of failed tests, and how many more.
names() {
  cut -d: -f2- "$1" | sed 's/  *# GetParam().*//' |
    awk '{ if (NR <= 3) printf "%s%s", (NR > 1 ? ", " : ""), $0 } END { if (NR > 3) printf " and %d more", NR - 3 }'
}

# MUTANTS_DRY=1: only whether each slip applies to the tree as it is.
if [ "${MUTANTS_DRY:-}" = 1 ]; then
  log=$(mktemp -d)  # apart from the logs of a run that may be going on
  trap 'rm -rf "$log"' EXIT
  parse_list > "$log/slips"
  bad=0
  total=0
  while IFS="$us" read -r line file tests unseen error find repl <&3; do
    total=$((total + 1))
    status=0
    if [ -n "$error" ]; then
      why=$error
    elif [ ! -f "$tree/$file" ]; then
      why="no such file"
    else
      cp "$tree/$file" "$log/dry"
      plant "$log/dry" "$find" "$repl" || status=$?
      case $status in 0) continue ;; 2) why="text not found" ;; 3) why="text found more than once" ;; *) why="cannot write" ;; esac
    fi
    bad=$((bad + 1))
    say "list line $line, $file: '$find': $why"
  done 3< "$log/slips"
  say "mutants: $((total - bad)) of $total slips apply to the tree"
  [ "$bad" -eq 0 ]
  exit
fi

rm -f "$log"/*
say "mutants: copying the tree to $src"
sync_copy
say "mutants: building it in $build"
cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSFERON_SANITIZE=OFF -DSFERON_BUILD_TESTS=ON \
  > "$log/configure" 2>&1 || { cat "$log/configure"; exit 1; }
cmake --build "$build" -j "$jobs" > "$log/build" 2>&1 || { tail -40 "$log/build"; exit 1; }

parse_list > "$log/slips"
: > "$log/results"  # id, list line, outcome, failing tests (numbers)
: > "$log/failed-names"
id=0
while IFS="$us" read -r line file tests unseen error find repl <&3; do
  id=$((id + 1))
  where="$file: $find"
  if [ -n "$only" ] && ! printf '%s\n' "$where" | grep -Eq -- "$only"; then continue; fi
  label="#$id (list line $line) $file: '$find' -> '$repl'"
  if [ -n "$error" ]; then
    say "$label: LIST ERROR, $error"
    printf '%s\n' "$id${us}$line${us}error" >> "$log/results"
    continue
  fi
  if [ -n "$unseen" ]; then
    say "$label: left out, unseen: $unseen"
    printf '%s\n' "$id${us}$line${us}unseen" >> "$log/results"
    continue
  fi
  t0=$(date +%s)
  if [ -z "$tests" ] || (cd "$build" && ctest -N -R "$tests" | grep -q '^Total Tests: 0$'); then
    say "$label: LIST ERROR, no test matches '$tests'"
    printf '%s\n' "$id${us}$line${us}error" >> "$log/results"
    continue
  fi
  cp "$src/$file" "$log/original" 2>/dev/null || { say "$label: LIST ERROR, no such file"; printf '%s\n' "$id${us}$line${us}error" >> "$log/results"; continue; }
  status=0
  plant "$src/$file" "$find" "$repl" || status=$?
  if [ "$status" -ne 0 ]; then
    case $status in 2) why="text not found" ;; 3) why="text found more than once" ;; *) why="cannot write" ;; esac
    say "$label: LIST ERROR, $why"
    printf '%s\n' "$id${us}$line${us}error" >> "$log/results"
    continue
  fi
  # Restored (with a new time, so that the next build undoes the slip)
  # whatever happens from here on.
  trap 'cp "$log/original" "$src/$file"; exit 130' INT TERM
  if ! build_copy "$file" "$tests"; then
    cp "$log/original" "$src/$file"
    trap - INT TERM
    say "$label: LIST ERROR, does not build ($(seconds_since "$t0") s)"
    cp "$log/build" "$log/build-$id"
    printf '%s\n' "$id${us}$line${us}error" >> "$log/results"
    continue
  fi
  run_tests -R "$tests"
  outcome=survived
  failing=""
  if [ -s "$log/failed" ]; then
    cp "$log/ctest" "$log/ctest-$id"
    first=$(numbers_of "$log/failed")
    run_tests -I "0,0,0,$first"
    if [ -s "$log/failed" ]; then
      outcome=failed
      failing=$(numbers_of "$log/failed")
      cat "$log/failed" >> "$log/failed-names"
    else
      outcome=flaky
    fi
  fi
  cp "$log/original" "$src/$file"
  trap - INT TERM
  case $outcome in
    survived) say "$label: SURVIVED ($(seconds_since "$t0") s)" ;;
    flaky) say "$label: failed once, passed on a rerun: not a catch ($(seconds_since "$t0") s)" ;;
    failed) say "$label: failed twice: $(names "$log/failed") ($(seconds_since "$t0") s)" ;;
  esac
  printf '%s\n' "$id${us}$line${us}$outcome${us}$failing" >> "$log/results"
done 3< "$log/slips"

# The unchanged code, for every test that failed twice.
all=$(awk -F "$us" '$3 == "failed" { print $4 }' "$log/results" | tr ',' '\n' | sort -nu | paste -sd, -)
: > "$log/baseline-failed"
if [ -n "$all" ]; then
  say "mutants: the tests that failed twice, on the unchanged code"
  under_wine=""
  for n in $(printf '%s\n' "$all" | tr ',' ' '); do
    grep "^$n:" "$log/failed-names" | grep -q ':windows\.' && under_wine=windows
  done
  build_copy "" "$under_wine" || { say "mutants: the unchanged code does not build"; tail -40 "$log/build"; exit 1; }
  run_tests -I "0,0,0,$all"
  cp "$log/failed" "$log/baseline-failed"
  cp "$log/ctest" "$log/ctest-baseline"
fi

caught=0
survived=0
uncounted=0
errors=0
unseen=0
while IFS="$us" read -r id line outcome failing; do
  case $outcome in
    failed)
      broken=""
      for n in $(printf '%s\n' "$failing" | tr ',' ' '); do
        grep -q "^$n:" "$log/baseline-failed" && broken="$broken $(grep "^$n:" "$log/baseline-failed" | cut -d: -f2)"
      done
      if [ -z "$broken" ]; then
        caught=$((caught + 1))
      else
        uncounted=$((uncounted + 1))
        say "#$id (list line $line): not counted, failing on the unchanged code too:$broken"
      fi ;;
    survived | flaky) survived=$((survived + 1)) ;;
    error) errors=$((errors + 1)) ;;
    unseen) unseen=$((unseen + 1)) ;;
  esac
done < "$log/results"

scored=$((caught + survived + uncounted))
elapsed=$(seconds_since "$started")
say "mutants: caught $caught of $scored ($survived survived, $uncounted with a test failing on the unchanged code too);" \
  "$unseen left out as unseen; $errors errors of the list; $((elapsed / 60)) min $((elapsed % 60)) s"
say "mutants: logs in $log"
[ "$errors" -eq 0 ]
