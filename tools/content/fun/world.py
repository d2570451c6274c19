"""The playground: one open field, free-driving markers, containers, signs that turn their back
to the bus, a "Stop" pad that freezes the bus and "popUp" pads that raise a sign while the bus is
on them. Runs and stunts (levels.py) use the middle and the north; these sit around the edges.
"""
from city.common import box_collider, drivable, model, obj

FIELD_CENTRE = (0.0, 0.0, 20.0)
FIELD_SIZE = (440.0, 480.0)
STOP_PAD = (160.0, 150.0)
POP_UPS = [(-160.0, 150.0), (0.0, -110.0)]
SIGNS = [(-20.0, -130.0), (20.0, -130.0), (-30.0, -90.0), (30.0, -90.0), (0.0, 40.0),
         (-160.0, -170.0), (160.0, -170.0)]
CONTAINERS = [(-190.0, 100.0, 0.0), (-190.0, 60.0, 0.0), (190.0, 60.0, 0.0), (190.0, 100.0, 0.0),
              (-120.0, 215.0, 90.0), (120.0, 215.0, 90.0)]
MARKERS = [(0.0, -120.0), (-40.0, -60.0), (40.0, -60.0), (0.0, 10.0)]
CONTAINER_COLORS = ["#c0392b", "#2980b9", "#27ae60", "#e67e22", "#8e44ad", "#16a085"]


EDGE_HEIGHT = 2.0     # metres: a bus at full speed stops against it, and it shows from afar
EDGE_THICKNESS = 2.0  # metres


def edges():
    """Walls just outside the field all round: the bus cannot drive off the playground's edge
    and fall for ever."""
    half_x, half_z = FIELD_SIZE[0] / 2, FIELD_SIZE[1] / 2
    out = EDGE_THICKNESS / 2
    across = (FIELD_SIZE[0] + 2 * EDGE_THICKNESS, EDGE_HEIGHT, EDGE_THICKNESS)
    along = (EDGE_THICKNESS, EDGE_HEIGHT, FIELD_SIZE[1])
    walls = [("Edge North", (0, half_z + out), across), ("Edge South", (0, -half_z - out), across),
             ("Edge East", (half_x + out, 0), along), ("Edge West", (-half_x - out, 0), along)]
    return [obj(name, (x, EDGE_HEIGHT / 2, z), components=[box_collider(size)],
                children=[obj("Wall", scale=size, components=[model("box", "#b2bec3")])])
            for name, (x, z), size in walls]


def field():
    ground = drivable("Playground", FIELD_CENTRE, FIELD_SIZE, [
        obj("Grass", (0, -0.02, 0), scale=(FIELD_SIZE[0], 1, FIELD_SIZE[1]),
            components=[model("ground", "#6ab04c")])] + edges())
    return ground


def sign(index, x, z):
    return obj(f"Sign {index}", (x, 0, z), components=[{"type": "LookAtPlayer"}], children=[
        obj("Post", (0, 1.5, 0), scale=(0.2, 3.0, 0.2), components=[model("box", "#636e72")]),
        obj("Board", (0, 3.6, 0), scale=(3.0, 1.6, 0.15), components=[model("box", "#feca57")]),
        obj("Arrow", (0, 3.6, -0.1), scale=(1.6, 0.4, 0.05),
            components=[model("box", "#2d3436", unlit=True)])])


def container(index, x, z, yaw):
    return obj(f"Container {index}", (x, 0, z), (0, yaw, 0), components=[
        box_collider((2.5, 2.6, 12.0), (0, 1.3, 0)),
        {"type": "NavMeshObstacle", "size": [2.8, 3.0, 12.4], "center": [0, 1.3, 0]}],
        children=[obj("Box", (0, 1.3, 0), scale=(2.5, 2.6, 12.0),
                      components=[model("box", CONTAINER_COLORS[index % 6])])])


def pad(name, x, z, tag, color, children=None):
    return obj(name, (x, 0, z), tag=tag, components=[
        box_collider((10.0, 4.0, 14.0), (0, 2.0, 0), trigger=True)],
        children=(children or []) + [obj("Paint", (0, 0.02, 0), scale=(10.0, 0.04, 14.0),
                                         components=[model("box", color, unlit=True)])])


def pop_up(index, x, z):
    # Child 0 is what the pad raises while the bus stands on it.
    board = obj("Board", (0, 6.0, 8.0), active=False, children=[
        obj("Panel", scale=(8.0, 3.0, 0.2), components=[model("box", "#ff7675", unlit=True)])])
    return pad(f"PopUp {index}", x, z, "popUp", "#fab1a0", [board])


def free_markers():
    rings = [obj(f"Marker {i}", (x, 0, z), children=[
        obj("Ring", (0, 3.0, 0), scale=(1.6, 1.6, 1.6), components=[model("checkpoint_ring")])])
        for i, (x, z) in enumerate(MARKERS)]
    return obj("CheckPoints", children=rings)


def world_objects():
    return ([{"name": "Navigation", "components": [
        {"type": "NavMeshConfig", "cellSize": 2.0, "agentRadius": 1.5, "agentHeight": 3.5}]},
        field(), free_markers(), pad("Stop Pad", *STOP_PAD, "Stop", "#d63031")] +
        [pop_up(i, x, z) for i, (x, z) in enumerate(POP_UPS)] +
        [sign(i, x, z) for i, (x, z) in enumerate(SIGNS)] +
        [container(i, x, z, yaw) for i, (x, z, yaw) in enumerate(CONTAINERS)])
