"""The city's road grid: 7 x 7 junctions 70 m apart (6 x 6 blocks), roads 14 m wide with two
3.5 m lanes each way, and shortest road distances between points on it. Traffic keeps right:
a bus heading along a road drives on the side its right (local +x) points to."""
import heapq

from common import add, right, yaw_of

PITCH = 70.0
LINES = [-210.0 + PITCH * i for i in range(7)]
ROAD_WIDTH = 14.0
HALF = ROAD_WIDTH / 2
EXTENT = LINES[-1] + HALF
KERB_LANE = 5.25   # centre of the outer lane from the road's centre line
TRIGGER_LANE = 4.5  # a board trigger's centre: over the outer lane, reaching the inner one
LANE_SPLIT = 3.5   # between the two lanes of one side: checkpoints and respawns
PAVEMENT = 3.0


def block_centre(bx, bz):
    return (LINES[bx] + PITCH / 2, 0.0, LINES[bz] + PITCH / 2)


def node(i, j):
    return (LINES[i], 0.0, LINES[j])


def neighbours(i, j):
    for di, dj in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        if 0 <= i + di < 7 and 0 <= j + dj < 7:
            yield (i + di, j + dj)


class Place:
    """A point of a segment between junctions `a` and `b` (neighbours), `s` metres from `a`,
    travelling a -> b."""

    def __init__(self, a, b, s):
        self.a, self.b, self.s = a, b, s

    def direction(self):
        pa, pb = node(*self.a), node(*self.b)
        return ((pb[0] - pa[0]) / PITCH, 0.0, (pb[2] - pa[2]) / PITCH)

    def yaw(self):
        return yaw_of(self.direction())

    def point(self, lane):
        return add(node(*self.a), (self.direction(), self.s), (right(self.yaw()), lane))

    def edge(self):
        return frozenset((self.a, self.b))


def _dijkstra(sources):
    dist = {}
    heap = [(d, n) for n, d in sources]
    heapq.heapify(heap)
    while heap:
        d, n = heapq.heappop(heap)
        if n in dist:
            continue
        dist[n] = d
        for m in neighbours(*n):
            if m not in dist:
                heapq.heappush(heap, (d + PITCH, m))
    return dist


def route(p, q, forward_only=False):
    """Road distance from p to q, the junctions passed on the way and q's arrival heading
    (q's `a` is then the junction the route comes in by)."""
    if p.edge() == q.edge():
        sp = p.s if p.a == q.a else PITCH - p.s
        sq = q.s
        if sq >= sp:
            return sq - sp, [], q
        # Behind on the same segment: round the block (about three more sides).
    sources = [(p.b, PITCH - p.s)] + ([] if forward_only else [(p.a, p.s)])
    dist = _dijkstra(sources)
    best = None
    for entry, exit_ in ((q.a, q.b), (q.b, q.a)):
        sq = q.s if entry == q.a else PITCH - q.s
        if entry in dist and (best is None or dist[entry] + sq < best[0]):
            best = (dist[entry] + sq, entry, exit_, sq)
    total, entry, exit_, sq = best
    path, n = [], entry
    while True:
        path.append(n)
        source_dist = dict(sources).get(n)
        if source_dist is not None and dist[n] == source_dist:
            break
        n = min((m for m in neighbours(*n) if m in dist and dist[m] == dist[n] - PITCH),
                default=None)
        if n is None:
            break
    path.reverse()
    return total, path, Place(entry, exit_, sq)
