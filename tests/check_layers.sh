#!/usr/bin/env bash
# The rooms' layering: the game's own code must not know the toolkit (only
# platform/ may include Qt); game/ and ai/ include nothing of the shell in
# app/, and store/ only app/shell.h (the modal-dialog pattern and the
# new-game reset); the constants all rooms share are on the ground floor,
# resources/window.h.
set -u
top=${1:-$(dirname "$0")/..}
status=0
hits=$(grep -rnE '#\s*include\s*[<"](Q[A-Za-z]+|qt[a-z]*/)' "$top/app" "$top/game" "$top/ai" "$top/store" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "Qt headers outside platform/:"
  echo "$hits"
  status=1
fi
hits=$(grep -rnE '#\s*include\s*"app/' "$top/game" "$top/ai" 2>/dev/null)
if [ -n "$hits" ]; then
  echo "game/ or ai/ includes the shell:"
  echo "$hits"
  status=1
fi
hits=$(grep -rnE '#\s*include\s*"app/' "$top/store" 2>/dev/null | grep -vE '#\s*include\s*"app/shell\.h"')
if [ -n "$hits" ]; then
  echo "store/ includes more of the shell than app/shell.h:"
  echo "$hits"
  status=1
fi
[ $status -eq 0 ] && echo "no Qt header in app/, game/, ai/, store/; no shell header in game/, ai/; only app/shell.h in store/"
exit $status
