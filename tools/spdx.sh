#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence line at the top of every source file: C and C++ sources and
# headers, CMake files, shell and Python scripts (by name, or by a shell or
# Python first line).  With --check it only lists the files that lack it and
# fails when there are any; without, it adds the line where it is missing
# (after a "#!" line), so it can be run again after any merge.  Data, pictures,
# the help page, the manual pages, the desktop files and the licence texts
# are not source files and are left alone.
# Usage: tools/spdx.sh [--check] [top of the source tree]
set -eu
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
top="${1:-$(dirname "$0")/..}"
cd "$top"
LINE="SPDX-License-Identifier: GPL-3.0-or-later"

# The files of the tree: what git tracks, or everything outside build folders.
files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . -path ./.git -prune -o -path './build*' -prune -o -type f -print | sed 's|^\./||'
    fi
}

# The comment mark a source file takes, or nothing when it is no source file.
mark_of() {
    case "$1" in
        *.cpp|*.h|*.c|*.h.in) echo "//"; return ;;
        CMakeLists.txt|*/CMakeLists.txt|*.cmake|*.cmake.in|*.sh|*.py) echo "#"; return ;;
    esac
    case "$(head -c 64 "$1" 2>/dev/null | tr -d '\000' | head -1)" in
        '#!'*sh*|'#!'*python*) echo "#" ;;
    esac
}

missing=0
while IFS= read -r f; do
    [ -f "$f" ] || continue
    mark="$(mark_of "$f")"
    [ -n "$mark" ] || continue
    head -n 3 "$f" | grep -qF "$LINE" && continue
    if [ "$check" -eq 1 ]; then
        echo "no licence line: $f"
        missing=$((missing + 1))
        continue
    fi
    tmp="$(mktemp "$f.spdx.XXXXXX")"
    if head -n 1 "$f" | grep -q '^#!'; then
        { head -n 1 "$f"; echo "$mark $LINE"; tail -n +2 "$f"; } >"$tmp"
    else
        { echo "$mark $LINE"; cat "$f"; } >"$tmp"
    fi
    chmod --reference="$f" "$tmp"
    mv "$tmp" "$f"
    echo "added: $f"
done < <(files)
if [ "$check" -eq 1 ]; then
    [ "$missing" -eq 0 ] || { echo "$missing source files without \"$LINE\" (tools/spdx.sh adds it)"; exit 1; }
    echo "every source file carries \"$LINE\""
fi
