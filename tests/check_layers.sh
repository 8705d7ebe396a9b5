#!/usr/bin/env bash
# The game's own code must not know the toolkit: only platform/ may include Qt.
set -u
top=${1:-$(dirname "$0")/..}
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/)' "$top/app" "$top/game" "$top/ai" "$top/store" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Qt headers outside platform/:"
  echo "$hits"
  exit 1
fi
echo "no Qt header in app/, game/, ai/, store/"
