#!/usr/bin/env bash
# Formats C++ changed against a base with the house style in .clang-format. By default only the
# changed lines are formatted, so untouched code keeps its hand layout (aligned tables, test cases).
#
#   scripts/format.sh              format the lines changed since this branch left main
#                                  (commits, staged and unstaged changes)
#   scripts/format.sh --check      only show what would change; exit 1 if anything would
#   scripts/format.sh --whole      format the whole of every changed file
#   scripts/format.sh BASE         compare with BASE (a commit or branch) instead of main
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

check=0
whole=0
base=""
for arg in "$@"; do
  case "$arg" in
    --check) check=1 ;;
    --whole) whole=1 ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $arg" >&2; exit 2 ;;
    *) base="$arg" ;;
  esac
done

formatter="${CLANG_FORMAT:-clang-format}"
if ! command -v "$formatter" > /dev/null; then
  echo "clang-format is missing (Debian: apt-get install clang-format)" >&2
  exit 2
fi

if [ -z "$base" ]; then
  if git rev-parse --verify --quiet main > /dev/null; then
    base="$(git merge-base HEAD main)"
  else
    base="HEAD"
  fi
fi

# C++ files that differ from the base in the working tree, deleted ones left out.
mapfile -t files < <(git diff --name-only --diff-filter=d "$base" -- '*.h' '*.cpp' '*.hpp')
if [ ${#files[@]} -eq 0 ]; then
  echo "no changed C++ files"
  exit 0
fi

if [ "$whole" = 1 ]; then
  if [ "$check" = 1 ]; then
    status=0
    for f in "${files[@]}"; do
      if ! "$formatter" --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" -; then status=1; fi
    done
    exit "$status"
  fi
  "$formatter" --style=file -i "${files[@]}"
  printf 'formatted %s\n' "${files[@]}"
  exit 0
fi

if [ "$check" = 1 ]; then
  out="$(git clang-format --binary "$formatter" --style file --diff "$base" -- "${files[@]}")"
  case "$out" in
    diff*) echo "$out"; exit 1 ;;
    *) exit 0 ;;
  esac
fi
git clang-format --force --binary "$formatter" --style file "$base" -- "${files[@]}"
