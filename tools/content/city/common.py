"""Small builders shared by the city world modules: scene objects as plain dicts, headings and the
pieces every level is made of (spawn and reset points, board triggers, stops, finish, coins).
Units are metres and degrees; every road top is at ROAD_Y, so a spawned bus stands at SPAWN_Y.
A heading (yaw) of 0 faces +z and the bus's right side is its local +x."""
import math

ROAD_Y = 0.0
SPAWN_Y = ROAD_Y + 1.0
TRIGGER_SIZE = [8.0, 4.0, 14.0]  # wide, high, long: a 12 m bus fits inside with room to spare


def r3(v):
    return [round(float(c), 3) for c in v]


def obj(name, position=None, rotation=None, components=None, children=None, tag=None,
        layer=None, active=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = r3(position)
    if rotation is not None:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = r3(scale)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def model(name, color=None, **extra):
    c = {"type": "MeshRenderer", "model": name}
    if color:
        c["color"] = color
    c.update(extra)
    return c


def box_collider(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


BED_LENGTH = 60.0  # wheel rays lose precision on very long boxes: beds are cut this short


def drivable(name, position, size, children=None):
    """A drivable slab whose top is the object's origin: one navmesh surface over its whole
    size (x, z) and, under it, wheel colliders no longer than BED_LENGTH each."""
    beds = []
    nx = max(1, int(-(-size[0] // BED_LENGTH)))
    nz = max(1, int(-(-size[1] // BED_LENGTH)))
    for i in range(nx):
        for k in range(nz):
            cx = -size[0] / 2 + size[0] / nx * (i + 0.5)
            cz = -size[1] / 2 + size[1] / nz * (k + 0.5)
            beds.append(obj(f"Bed {i}.{k}", (cx, 0, cz), components=[
                box_collider((size[0] / nx, 1.0, size[1] / nz), (0, -0.5, 0))]))
    return obj(name, position, components=[
        {"type": "NavMeshSurface", "size": r3([size[0], 1.0, size[1]]), "center": [0, -0.5, 0]}],
        children=beds + (children or []))


def grass(name, position, size, color):
    """Ground beside the roads, a few centimetres below them, solid in BED_LENGTH tiles."""
    o = drivable(name, position, size, [obj("Grass", scale=(size[0], 1, size[1]),
                                            components=[model("ground", color)])])
    o["components"] = []
    o["position"] = r3((position[0], position[1] - 0.05, position[2]))
    return o


def yaw_of(direction):
    return round(math.degrees(math.atan2(direction[0], direction[2])), 3) % 360.0


def forward(yaw):
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a))


def right(yaw):
    a = math.radians(yaw)
    return (math.cos(a), 0.0, -math.sin(a))


def add(p, *terms):
    """p + sum of (vector, scale) terms."""
    x, y, z = p
    for v, s in terms:
        x, y, z = x + v[0] * s, y + v[1] * s, z + v[2] * s
    return (x, y, z)


def at_height(p, y):
    return (p[0], y, p[2])


def spawn_pair(position, yaw):
    """Child 0 and child 1 of every level root: where a respawn and the start put the bus."""
    p = at_height(position, SPAWN_Y)
    return [obj("Reset Point", p, [0, yaw, 0], tag="Reset Point"),
            obj("Spawn Point", p, [0, yaw, 0])]


def cut_scene_camera(local_position, look_yaw, pitch=12.0):
    # Above the driving camera while shown; the minimap's icons and route line stay out of it.
    return obj("Cut Scene Camera", local_position, [pitch, look_yaw, 0], active=False,
               components=[{"type": "Camera", "fieldOfView": 55, "farClipPlane": 600,
                            "depth": 2, "excludeLayers": ["MiniMap"]}])


DOOR = (1.3, 3.8)        # the bus's front door in the park point's frame (x right, z ahead)
CAMERA_AHEAD = 10.0      # metres ahead of the park point
CAMERA_HEIGHT = 3.0
CAMERA_PAVEMENT = 3.4    # at most this far right: on the pavement's road side, clear of shelters


def park_point_children(kerb=None):
    """Park point and cinematic camera in the trigger's own frame. With a stop `kerb` metres to
    the right, the camera stands ahead on the pavement in front of the shelter and looks back
    along the bus's right flank: the door, the walk and the shelter's open side are in view.
    Without one (a parking bay) it stands ahead on the right, looking back at the bus."""
    park = obj("Park Point", [0, SPAWN_Y - ROAD_Y, 0], [0, 0, 0])
    if kerb is None:
        return [park, cut_scene_camera([9.0, 4.5, 12.0], 215.0)]
    x = min(kerb - 0.8, CAMERA_PAVEMENT)
    focus = ((DOOR[0] + kerb - 1.0) / 2, 1.0, (DOOR[1] - 4.0) / 2)
    dx, dy, dz = focus[0] - x, focus[1] - CAMERA_HEIGHT, focus[2] - CAMERA_AHEAD
    look_yaw = math.degrees(math.atan2(dx, dz)) % 360.0
    pitch = math.degrees(math.atan2(-dy, math.hypot(dx, dz)))
    return [park, cut_scene_camera([x, CAMERA_HEIGHT, CAMERA_AHEAD], round(look_yaw, 2),
                                   round(pitch, 2))]


def trigger_object(name, position, yaw, component, active=True, size=None, kerb=None):
    size = size or TRIGGER_SIZE
    return obj(name, at_height(position, ROAD_Y), [0, yaw, 0], active=active,
               components=[component, box_collider(size, [0, size[1] / 2, 0], trigger=True)],
               children=park_point_children(kerb))


def checkpoint(index, position, yaw, width=7.5):
    """Across the two lanes of one direction, centred on the line between them."""
    return obj(f"Checkpoint {index}", at_height(position, ROAD_Y), [0, yaw, 0], components=[
        {"type": "Checkpoints"}, box_collider([width, 5.0, 3.0], [0, 2.5, 0], trigger=True)],
        children=[obj("Ring", [0, 4.0, 0], scale=[width / 4.6, 2.0, 1.0],
                      components=[model("checkpoint_ring")])])


def coin(index, position):
    return obj(f"Coin {index}", at_height(position, ROAD_Y + 1.3), tag="coin", components=[
        model("coin"), {"type": "SphereCollider", "radius": 1.3, "isTrigger": True}])


def stop_marker(position=None, yaw=0.0):
    return obj("Stop Marker", position or [0, 0, 0], [0, yaw, 0],
               components=[model("stop_marker")])


ROUTE_Y = ROAD_Y + 0.4  # the route line just over the road, seen only by the minimap


def route_line(root, points):
    """The level's route on the minimap: drawPath draws a line through the "Route" points in
    order, from the spawn past every stop to the finish."""
    children = [obj(f"Point {k + 1}", at_height(p, ROUTE_Y)) for k, p in enumerate(points)]
    return obj("Route", components=[{"type": "drawPath", "checkpoints": [
        f"{root}/Route/Point {k + 1}" for k in range(len(points))]}], children=children)
