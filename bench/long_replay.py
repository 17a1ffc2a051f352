#!/usr/bin/env python3
"""Writes a replay script of MOVES hint swaps (at most 999, the largest move
budget a level may have) on an open 9x9 board whose goal is never reached,
for timing `orchard replay --sim` over the whole process:

    bench/long_replay.py 999 > /tmp/long.json
    /usr/bin/time -v build/bin/orchard replay /tmp/long.json --sim > /dev/null
"""
import json
import sys

moves = int(sys.argv[1]) if len(sys.argv) > 1 else 999
size = 9
cells = size * size
layers = [{"data": [1] * cells}] + [{"data": [0] * cells} for _ in range(6)]
level = {
    "height": size,
    "width": size,
    "layers": layers,
    "properties": {
        "Moves": 999,
        "ScoreStar1": 1000,
        "ScoreStar2": 2000,
        "ScoreStar3": 3000,
        "Randseed": 7,
        "Weight": "[[1,0,1],[2,0,1],[3,0,1],[4,0,1],[5,0,1],[6,0,1]]",
        "Targets": "[[1,0,100000000]]",
    },
}
script = {"level": level, "seed": 3, "actions": [{"swap": "hint"}] * moves}
json.dump(script, sys.stdout)
sys.stdout.write("\n")
