#!/usr/bin/env bash
# Checks that the C++ files a change touches are in the house style (.clang-format).
#   scripts/check_format.sh            files changed since the tree-wide format commit
#   scripts/check_format.sh REV        files changed since REV (e.g. origin/main before a push)
#   scripts/check_format.sh --fix ...  rewrite them instead of failing
# The tree-wide format commit is the last one listed in .git-blame-ignore-revs, so every file
# touched after it must stay formatted; `git blame` skips that commit through the same list.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then fix=1; shift; fi
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing (Debian package clang-format)"; exit 1; }

base=${1:-$(grep -E '^[0-9a-f]{40}$' .git-blame-ignore-revs | tail -1)}
if git rev-parse -q --verify "$base^{commit}" >/dev/null 2>&1; then
  mapfile -t files < <( { git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h';
                          git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
else
  # No history to compare with (an exported tree): check everything.
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h' 2>/dev/null || find . -name '*.cpp' -o -name '*.h')
fi

bad=()
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  case "$f" in build*/*) continue ;; esac
  if [ $fix = 1 ]; then
    clang-format -i --style=file "$f"
  elif ! clang-format --style=file --dry-run -Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "check_format: not in the house style (scripts/check_format.sh --fix to rewrite):"
  printf '  %s\n' "${bad[@]}"
  exit 1
fi
echo "check_format: ${#files[@]} changed files in the house style"
