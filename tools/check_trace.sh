#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the self-play tool's trace: the same seed gives the same trace, and
# each turn's lines tell a consistent story (rolls 1..n, sorted dice, keeps
# that only grow, the entered cell matching a decision that chose it, draws
# within their range).  Usage: check_trace.sh path/to/morvadel-selfplay
set -eu
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for mode in 0 1 2; do
  "$tool" --games 30 --mode "$mode" --seed 7 --trace >"$dir/a$mode" 2>/dev/null
  "$tool" --games 30 --mode "$mode" --seed 7 --trace >"$dir/b$mode" 2>/dev/null
  cmp -s "$dir/a$mode" "$dir/b$mode" || { echo "mode $mode: same seed, different trace"; exit 1; }
  "$tool" --games 30 --mode "$mode" --seed 8 --trace >"$dir/c$mode" 2>/dev/null
  cmp -s "$dir/a$mode" "$dir/c$mode" && { echo "mode $mode: the seed changes nothing"; exit 1; }
done
python3 - "$dir" <<'EOF'
import json, sys
from collections import Counter

def fail(mode, msg):
    print(f"mode {mode}: {msg}")
    sys.exit(1)

for mode in range(3):
    lines = [json.loads(l) for l in open(f"{sys.argv[1]}/a{mode}")]
    head = lines[0]
    if head != {"mode": mode, "threshold": 63, "pentoro_plus": 1, "seed": 7}:
        fail(mode, f"settings line {head}")
    game, turn, rolls, draws_seen = 1, 1, [], 0
    for l in lines[1:]:
        where = f"game {l['game']} turn {l['turn']}"
        if (l["game"], l["turn"]) != (game, turn):
            fail(mode, f"{where}: expected game {game} turn {turn}")
        if "roll" in l:
            if l["roll"] != len(rolls) + 1 or l["roll"] > 3:
                fail(mode, f"{where}: roll {l['roll']} after {len(rolls)} rolls")
            if l["dice"] != sorted(l["dice"]) or not all(1 <= f <= 6 for f in l["dice"]):
                fail(mode, f"{where}: dice {l['dice']}")
            if any(h not in (0, 1) for h in l["held"]):
                fail(mode, f"{where}: held {l['held']}")
            for n, r in l["draws"]:
                if not 0 <= r < n:
                    fail(mode, f"{where}: draw {r} of random({n})")
                draws_seen += 1
            if rolls:
                prev = rolls[-1]
                kept = Counter(f for f, h in zip(prev["dice"], prev["held"]) if h)
                if kept - Counter(l["dice"]) or sum(l["held"]) < sum(prev["held"]):
                    fail(mode, f"{where}: the dice kept after roll {prev['roll']} did not stay kept")
                if prev["choice"] >= 0:
                    fail(mode, f"{where}: rolled again after choosing a cell")
            rolls.append(l)
        else:
            if not rolls:
                fail(mode, f"{where}: turn without a roll")
            last = rolls[-1]["choice"]
            if last >= 0 and l["cell"] != last:
                fail(mode, f"{where}: chose {last}, entered {l['cell']}")
            if mode == 2 and l["cell"] < 0:
                fail(mode, f"{where}: no entry")
            if l["cell"] < 0 and l["points"] != 0:
                fail(mode, f"{where}: points without a cell")
            rolls = []
            turn += 1
            if turn > 98:
                game, turn = game + 1, 1
    if (game, turn) != (31, 1):
        fail(mode, f"trace ends at game {game} turn {turn}")
    if mode > 0 and draws_seen == 0:
        fail(mode, "no random draw in 30 games")
print("trace ok")
EOF
