"""The offroad map: rolling hills rising to the north, a lake in the south-west, and one dirt
trail winding over them from the valley to the high meadows. Levels are stretches of the trail.

The height field is 1200 m square on 4 m cells (301 x 301 samples). Along the trail the ground
is cut to the trail's own profile, a smoothed copy of the hills whose grade never passes
MAX_GRADE, so a bus climbs steadily without bumps; beside it the ground blends back to the hills
over SHOULDER metres. The drivable trail carries tilted navigation boxes (one per 10 m piece)
whose tops follow the same profile: the autopilot and the walking passengers plan on them.
"""
import math

SIZE = 1200.0
CELL = 4.0
SAMPLES = int(SIZE / CELL) + 1
ORIGIN = (-SIZE / 2, -SIZE / 2)  # world x, z of sample (0, 0)
TRAIL_HALF_WIDTH = 6.0
SHOULDER = 18.0
MAX_GRADE = 0.08
STEP = 10.0  # metres between trail points
LAKE = (-170.0, -230.0, 130.0)  # centre x, z and radius
WATER_Y = -3.0  # the lowest the trail goes is 2 m above this
LAKE_LEVEL = 12.0
LAKE_BANK = 25.0
# A stream from the lake's south shore to the map's edge, cut RIVER_DEPTH into the ground
# (under the trail too: the trail crosses it on a bridge).
RIVER = [(-170.0, -330.0), (-172.0, -420.0), (-168.0, -480.0), (-175.0, -600.0)]
RIVER_HALF_WIDTH = 4.0
RIVER_BANK = 4.0
RIVER_DEPTH = 3.5
PALETTE = [[0.33, 0.55, 0.24], [0.55, 0.42, 0.27], [0.5, 0.5, 0.5], [0.76, 0.7, 0.5],
           [0.27, 0.47, 0.2]]
GRASS, DIRT, ROCK, SAND, DARK_GRASS = range(5)

# The trail's course, south-west valley to the northern heights, smoothed into a curve.
COURSE = [(-480, -500), (-300, -470), (-80, -480), (140, -450), (330, -400), (470, -290),
          (500, -120), (400, 0), (220, -30), (40, 20), (-150, -10), (-340, 40), (-480, 160),
          (-470, 320), (-330, 420), (-120, 440), (80, 380), (260, 440), (420, 500)]


def hills(x, z):
    base = 0.05 * (z + SIZE / 2)  # 0 m in the south to 60 m in the north
    rolling = 14.0 * math.sin(x / 110.0 + 1.0) * math.cos(z / 140.0)
    bumps = 5.0 * math.sin(x / 47.0) * math.sin(z / 53.0)
    natural = base + rolling + bumps
    # The lake: a bowl under LAKE_LEVEL, its banks easing down to the water over LAKE_BANK.
    lx, lz, lr = LAKE
    d = math.hypot(x - lx, z - lz)
    if d < lr:
        return min(natural, LAKE_LEVEL - 1.5 - 6.0 * (1 - d / lr))
    if d < lr + LAKE_BANK:
        w = (d - lr) / LAKE_BANK
        w = w * w * (3 - 2 * w)
        return min(natural, (LAKE_LEVEL + 0.5) * (1 - w) + natural * w)
    return natural


def catmull_rom(points, per_segment=40):
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(per_segment):
            t = k / per_segment
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t +
                                    (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t ** 3)
                             for j in range(2)))
    out.append(points[-1])
    return out


def resample(curve, step):
    out = [curve[0]]
    carry = 0.0
    for a, b in zip(curve, curve[1:]):
        seg = math.dist(a, b)
        s = step - carry
        while s <= seg:
            t = s / seg
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
            s += step
        carry = seg - (s - step)
    return out


def profile(points):
    """Heights along the trail: the hills smoothed over 150 m, then held under MAX_GRADE."""
    raw = [hills(x, z) for x, z in points]
    half = 7
    smooth = [sum(raw[max(0, i - half):i + half + 1]) / len(raw[max(0, i - half):i + half + 1])
              for i in range(len(raw))]
    smooth = [max(h, WATER_Y + 2.0) for h in smooth]
    limit = MAX_GRADE * STEP
    for _ in range(3):
        for i in range(1, len(smooth)):
            smooth[i] = min(max(smooth[i], smooth[i - 1] - limit), smooth[i - 1] + limit)
        for i in range(len(smooth) - 2, -1, -1):
            smooth[i] = min(max(smooth[i], smooth[i + 1] - limit), smooth[i + 1] + limit)
    return smooth


def trail():
    """The trail's points (x, y, z), STEP metres apart."""
    points = resample(catmull_rom(COURSE), STEP)
    return [(x, y, z) for (x, z), y in zip(points, profile(points))]


def height_field(points):
    """Heights and paint per sample, row after row (z rows of x samples)."""
    n = SAMPLES
    near = [[(1e9, 0.0)] * n for _ in range(n)]  # distance to the trail, trail height there
    reach = TRAIL_HALF_WIDTH + SHOULDER
    for (ax, ay, az), (bx, by, bz) in zip(points, points[1:]):
        lo_i = max(0, int((min(ax, bx) - reach - ORIGIN[0]) / CELL))
        hi_i = min(n - 1, int((max(ax, bx) + reach - ORIGIN[0]) / CELL) + 1)
        lo_k = max(0, int((min(az, bz) - reach - ORIGIN[1]) / CELL))
        hi_k = min(n - 1, int((max(az, bz) + reach - ORIGIN[1]) / CELL) + 1)
        dx, dz = bx - ax, bz - az
        length2 = dx * dx + dz * dz
        for k in range(lo_k, hi_k + 1):
            z = ORIGIN[1] + k * CELL
            row = near[k]
            for i in range(lo_i, hi_i + 1):
                x = ORIGIN[0] + i * CELL
                t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2))
                d = math.hypot(x - ax - dx * t, z - az - dz * t)
                if d < row[i][0]:
                    row[i] = (d, ay + (by - ay) * t)
    heights, paint = [], []
    for k in range(n):
        z = ORIGIN[1] + k * CELL
        for i in range(n):
            x = ORIGIN[0] + i * CELL
            natural = hills(x, z)
            d, on_trail = near[k][i]
            if d <= TRAIL_HALF_WIDTH:
                h = on_trail
            elif d < reach:
                w = (d - TRAIL_HALF_WIDTH) / SHOULDER
                w = w * w * (3 - 2 * w)
                h = on_trail * (1 - w) + natural * w
            else:
                h = natural
            r = river_distance(x, z)
            if r < RIVER_HALF_WIDTH + RIVER_BANK:
                w = min(1.0, (RIVER_HALF_WIDTH + RIVER_BANK - r) / RIVER_BANK)
                h -= RIVER_DEPTH * w * w * (3 - 2 * w)
            heights.append(round(h, 2))
            paint.append(SAND if r < RIVER_HALF_WIDTH + 1.0 else paint_at(x, z, h, d, natural))
    return heights, paint


def river_distance(x, z):
    best = 1e9
    for (ax, az), (bx, bz) in zip(RIVER, RIVER[1:]):
        dx, dz = bx - ax, bz - az
        t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(x - ax - dx * t, z - az - dz * t))
    return best


def paint_at(x, z, h, d, natural):
    if d <= TRAIL_HALF_WIDTH + 1.0:
        return DIRT
    lx, lz, lr = LAKE
    if h < LAKE_LEVEL + 0.6 and math.hypot(x - lx, z - lz) < lr + LAKE_BANK:
        return SAND
    slope = abs(hills(x + 2, z) - hills(x - 2, z)) / 4 + abs(hills(x, z + 2) - hills(x, z - 2)) / 4
    if slope > 0.45 or natural > 68:
        return ROCK
    return DARK_GRASS if (int(x / 40) + int(z / 40)) % 3 == 0 else GRASS


def ground_at(heights, x, z):
    """The height field's surface at world (x, z), as the collider's triangles give it."""
    fx, fz = (x - ORIGIN[0]) / CELL, (z - ORIGIN[1]) / CELL
    i, k = int(fx), int(fz)
    u, v = fx - i, fz - k
    n = SAMPLES

    def h(a, b):
        return heights[b * n + a]
    if u + v <= 1:
        return h(i, k) + (h(i + 1, k) - h(i, k)) * u + (h(i, k + 1) - h(i, k)) * v
    return (h(i + 1, k + 1) + (h(i, k + 1) - h(i + 1, k + 1)) * (1 - u) +
            (h(i + 1, k) - h(i + 1, k + 1)) * (1 - v))


def heading(points, index):
    a = points[max(0, index - 1)]
    b = points[min(len(points) - 1, index + 1)]
    return math.degrees(math.atan2(b[0] - a[0], b[2] - a[2])) % 360.0


def arc_index(points, metres):
    return max(0, min(len(points) - 1, int(round(metres / STEP))))
