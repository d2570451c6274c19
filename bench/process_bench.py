#!/usr/bin/env python3
"""The game's speed as a user starts it: each mode's first level played by its bot as a whole
process on one core (`taskset -c CORE busgame --headless --play ...`), game time over the
process's wall time (the median of RUNS runs), beside the same level's in-process figure from
its benchmark (the play alone, the game already booted); and the cold start to the first frame
(a headless process that boots, plays one frame and exits). Run after
`cmake --build --preset release`; CORE (default 1), RUNS (default 9) and BUILD (another build
folder, say an older one to compare with) in the environment. A level or benchmark the build
lacks reads "-"."""
import json
import os
import re
import statistics
import subprocess
import sys
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
BUILD = os.environ.get("BUILD", os.path.join(ROOT, "build", "release"))
GAME = os.path.join(BUILD, "busgame")
CORE = os.environ.get("CORE", "1")
RUNS = int(os.environ.get("RUNS", "9"))

# (label, --play arguments, in-process benchmark, its filter)
CASES = [
    ("Career 0", ["Career", "0"], "city_level_bench", "PlayLevel/mode:1/level:0/"),
    ("Parking 0", ["Parking", "0"], "city_level_bench", "PlayLevel/mode:2/level:0/"),
    ("Highway 0", ["Highway", "0"], "city_level_bench", "PlayLevel/mode:5/level:0/"),
    ("Multiplayer 0", ["Multiplayer", "0"], "city_level_bench", "PlayLevel/mode:4/level:0/"),
    ("FreeDrive 0", ["FreeDrive", "0"], "city_level_bench", "PlayLevel/mode:6/level:0/"),
    ("Offroad 0", ["Offroad", "0"], "offroad_level_bench", "PlayOffroadLevel/0/"),
    ("FunMode ch1", ["FunMode", "ch1"], "fun_level_bench", "PlayFunLevel/0/"),
    ("Overload 7", ["Overload", "7"], "overload_level_bench", "PlayPickupLevel/7/"),
    ("ParkingJam 1", ["ParkingJam", "1"], "jam_lot_bench", "PlayLot/lot:1/"),
]

# The last step line's game time: "[17.3 s] win menu", "[12.40 s] won".
STEP_TIME = re.compile(r"^\[([0-9.]+) s\]", re.MULTILINE)


def timed(args):
    """Wall seconds of one process on the core, and what it printed."""
    start = time.perf_counter()
    done = subprocess.run(["taskset", "-c", CORE] + args, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True, cwd=BUILD)
    return time.perf_counter() - start, done


def process_rate(play):
    walls, game_s = [], None
    for _ in range(RUNS):
        wall, done = timed([GAME, "--headless", "--play"] + play)
        times = STEP_TIME.findall(done.stdout)
        if done.returncode != 0 or not times:
            print(f"  --play {' '.join(play)} failed ({done.returncode})", file=sys.stderr)
            return None
        walls.append(wall)
        game_s = float(times[-1])
    wall = statistics.median(walls)
    return game_s, wall, game_s / wall


def in_process_rate(bench, name_filter):
    if not os.path.exists(os.path.join(BUILD, "bench", bench)):
        return None
    done = subprocess.run(["taskset", "-c", CORE, os.path.join(BUILD, "bench", bench),
                           "--benchmark_filter=" + re.escape(name_filter),
                           "--benchmark_format=json"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)
    runs = [b["times_real_time"] for b in json.loads(done.stdout)["benchmarks"]
            if b.get("run_type") == "iteration" and "times_real_time" in b]
    return statistics.median(runs) if runs else None


def cold_start_ms():
    script = os.path.join(os.environ.get("TMPDIR", "/tmp"), "busgame-first-frame.txt")
    with open(script, "w") as out:
        out.write("frames 1\n")
    walls = [timed([GAME, "--headless", "--prefs", ":memory:", "--script", script])[0]
             for _ in range(RUNS)]
    return statistics.median(walls) * 1000


def shown(value, width, decimals):
    return f"{'-':>{width}}" if value is None else f"{value:>{width}.{decimals}f}"


def main():
    print(f"core {CORE}, median of {RUNS} processes; in-process: the benchmark's play alone")
    print(f"{'level':<15}{'game s':>8}{'process ms':>12}{'process x':>11}{'in-process x':>14}")
    for label, play, bench, name_filter in CASES:
        played = process_rate(play)
        inner = in_process_rate(bench, name_filter)
        game_s, wall, rate = played if played else (None, None, None)
        print(f"{label:<15}{shown(game_s, 8, 1)}{shown(wall and wall * 1000, 12, 1)}"
              f"{shown(rate, 11, 0)}{shown(inner, 14, 0)}")
    print(f"cold start to the first frame (boot, one frame, exit): {cold_start_ms():.1f} ms")


if __name__ == "__main__":
    main()
