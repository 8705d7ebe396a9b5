#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The floors of the house, from the ground up.  A file may include headers of
# its own room and of the rooms on lower floors, never of a room above.  Of
# the program's rooms only platform/ includes the toolkit (the build tools in
# tools/ may, as they are no part of the program).  Every allowed include follows from FLOORS;
# an include that still runs upward is listed in UPWARD until it is gone.
# Usage: check_layers.sh [top of the source tree]
set -u
top=${1:-$(dirname "$0")/..}

FLOORS=(resources platform rules game ai store app tools bench)
TOOLKIT=(platform tools)

# Upward includes that are still there, "file include" each, to be removed.
# None are left.
UPWARD=(
)

# Each room's floor and the rooms that may include the toolkit, looked up
# without a process per include.
declare -A floor toolkit upward seen
for i in "${!FLOORS[@]}"; do floor[${FLOORS[$i]}]=$i; done
for room in "${TOOLKIT[@]}"; do toolkit[$room]=1; done
for u in "${UPWARD[@]}"; do upward[$u]=1; done
include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

status=0
for room in "${FLOORS[@]}"; do
  [ -d "$top/$room" ] || continue
  own=${floor[$room]}
  while IFS= read -r file; do
    rel=${file#"$top"/}
    while IFS= read -r line; do
      [[ $line =~ $include_re ]] || continue
      kind=${BASH_REMATCH[1]} path=${BASH_REMATCH[2]}
      if [ "$kind" = "<" ]; then
        # The toolkit's headers all begin with q or Q; no standard header does.
        if [[ "$path" =~ ^[Qq] ]] && [ -z "${toolkit[$room]:-}" ]; then
          echo "$rel: toolkit header <$path> outside platform/"
          status=1
        fi
        continue
      fi
      target=${path%%/*}
      [ "$target" = "$path" ] && continue  # a header beside the file
      to=${floor[$target]:-}
      [ -n "$to" ] || continue             # not a room of the house
      [ "$to" -le "$own" ] && continue
      if [ -n "${upward[$rel $path]:-}" ]; then
        seen[$rel $path]=1
        continue
      fi
      echo "$rel: includes $path, a room above ($target over $room)"
      status=1
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
  done < <(find "$top/$room" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) | sort)
done

# A listed upward include that is gone must leave the list too.
for u in "${UPWARD[@]}"; do
  if [ -z "${seen[$u]:-}" ]; then
    echo "listed as upward but not found (remove it from UPWARD): $u"
    status=1
  fi
done

[ $status -eq 0 ] && echo "every include runs down the floors ${FLOORS[*]} (${#UPWARD[@]} listed upward)"
exit $status
