"""The city scene's seven bus templates, in the garage's order.

GameplayManager clones "BusTemplates/Bus N" (N = "SelectedBus") at the level's spawn point. The
four garage bars are speed, power, handling and brakes; each bus turns its row into the vehicle
controller's top speed, torque, steering lock and brake torque, so the garage promises what the
road delivers. Bigger buses come later in the garage, up to the long coach.
"""

# Garage bars by bus: speed, power, handling, brakes (the same rows as the menu's catalogue).
RATINGS = [(0.2, 0.4, 0.3, 0.2), (0.4, 0.5, 0.5, 0.6), (0.5, 0.6, 0.7, 0.7),
           (0.6, 0.7, 0.7, 0.8), (0.7, 0.7, 0.8, 0.9), (0.8, 0.8, 0.9, 0.9), (1.0, 1.0, 1.0, 1.0)]
# Paint of each bus, as the garage shows it.
COLORS = ["#f2c21a", "#e8553a", "#2e86de", "#10ac84", "#9b59b6", "#f39c12", "#34495e"]
# Overall size against the 11 m model: a short city hopper first, a long coach last.
SIZES = [0.86, 0.9, 0.95, 1.0, 1.0, 1.05, 1.1]
RIDE_HEIGHT = 0.85  # metres from the road to the bus origin, the vehicle kit's default
WHEEL_RADIUS = 0.5  # metres, at size 1
WHEELS = [("Wheel FL", -1.12, 3.6), ("Wheel FR", 1.12, 3.6), ("Wheel RL", -1.12, -3.4),
          ("Wheel RR", 1.12, -3.4)]
INDICATOR_AMBER = "#ffb020"
HEADLIGHT_WHITE = "#fffde8"


def lamp(name, x, y, z, size, color):
    return {"name": name, "position": [x, y, z], "scale": size,
            "components": [{"type": "MeshRenderer", "model": "box", "color": color,
                            "unlit": True}]}


def shell(name, size, children, active=False, x=0.0, z=0.0):
    """A group laid out in the model's frame (y up from the road), scaled with the body."""
    return {"name": name, "active": active, "position": [x * size, -RIDE_HEIGHT, z * size],
            "scale": [size, size, size], "children": children}


def indicators(name, x, size):
    # Lit boxes just proud of the body's amber housings, front and rear.
    return shell(name, size, [
        lamp("Front", x, 1.0, 5.57, [0.2, 0.24, 0.05], INDICATOR_AMBER),
        lamp("Rear", x, 1.5, -5.57, [0.2, 0.24, 0.05], INDICATOR_AMBER)])


def head_lights(size):
    return shell("Head Lights", size, [
        lamp("Left Lamp", -0.85, 1.0, 5.57, [0.5, 0.3, 0.05], HEADLIGHT_WHITE),
        lamp("Right Lamp", 0.85, 1.0, 5.57, [0.5, 0.3, 0.05], HEADLIGHT_WHITE),
        {"name": "Beam", "position": [0, 1.0, 5.7], "rotation": [8, 0, 0], "components": [
            {"type": "Light", "lightType": "Spot", "color": [1, 0.97, 0.85, 1],
             "intensity": 1.6, "range": 45, "spotAngle": 55}]}])


def interior(size):
    """The driver's seat view. The camera sits just ahead of the windscreen glass (which would
    otherwise fill the view) with the dashboard, wheel and pillars framing the road."""
    dark = "#2d3436"
    return shell("Interior", size, [
        {"name": "Driver Camera", "position": [-0.6, 2.05, 5.6], "rotation": [4, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.05,
                         "farClipPlane": 600, "depth": 1, "excludeLayers": ["MiniMap"]}]},
        {"name": "Dash", "position": [0, 1.5, 5.95], "scale": [2.4, 0.32, 0.5],
         "components": [{"type": "MeshRenderer", "model": "box", "color": dark}]},
        {"name": "Wheel", "position": [-0.6, 1.72, 5.85], "rotation": [-65, 0, 0],
         "scale": [0.5, 0.03, 0.5],
         "components": [{"type": "MeshRenderer", "model": "cylinder", "color": "#4b4b4b"}]},
        {"name": "Left Pillar", "position": [-1.25, 2.1, 5.8], "scale": [0.12, 1.4, 0.12],
         "components": [{"type": "MeshRenderer", "model": "box", "color": dark}]},
        {"name": "Right Pillar", "position": [1.25, 2.1, 5.8], "scale": [0.12, 1.4, 0.12],
         "components": [{"type": "MeshRenderer", "model": "box", "color": dark}]}])


def door_animator(size):
    # The leaf hinges at its rear edge, so "open" (95 degrees of yaw) swings it out to the kerb.
    return {"name": "Door Animator", "position": [1.27 * size, -RIDE_HEIGHT, 3.8 * size],
            "scale": [size, size, size], "components": [
        {"type": "Animator", "clip": "animations/door.json"}], "children": [
        {"name": "Leaf", "children": [
            {"name": "Panel", "position": [0, 1.5, 0.55], "scale": [0.05, 2.1, 1.1],
             "components": [{"type": "MeshRenderer", "model": "box", "color": "#2c4560"}]}]}]}


def door(size):
    # Passengers walk to this marker beside the front door and vanish in its trigger; drop-off
    # passengers appear here. It stands on the kerb side, clear of the body's solid box.
    return {"name": "Door", "tag": "Door", "position": [1.3 * size + 0.6, -RIDE_HEIGHT,
                                                        4.35 * size], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.2, 2.0, 1.4],
         "center": [0, 1.0, 0]}]}


def body(index):
    size = SIZES[index]
    return {"name": "Body", "position": [0, -RIDE_HEIGHT, 0], "scale": [size, size, size],
            "components": [{"type": "MeshRenderer", "model": "city_bus"}], "children": [
        {"name": "Paint", "position": [0, 1.75, 0], "scale": [2.5, 2.3, 11],
         "components": [{"type": "MeshRenderer", "model": "box", "color": COLORS[index]}]}]}


def wheels(size):
    return [{"name": name, "position": [x * size, WHEEL_RADIUS * size - RIDE_HEIGHT, z * size],
             "components": [{"type": "MeshRenderer", "model": "bus_wheel"}],
             "scale": [size, size, size]} for name, x, z in WHEELS]


def vehicle(index):
    speed, power, handling, brakes = RATINGS[index]
    size = SIZES[index]
    return {"type": "VehicleController", "engineRunning": False,
            "maxspeed": round(60 + 60 * speed),
            "maxEngineTorque": round(200 + 200 * power),
            "maxSteerAngle": round(28 + 8 * handling, 1),
            "brakeTorque": round(6000 + 4000 * brakes),
            "wheelRadius": WHEEL_RADIUS * size,
            "wheelPositions": [[x * size, 0, z * size] for _, x, z in WHEELS],
            "wheelNames": [name for name, _, _ in WHEELS]}


def map_icon(index, size):
    # What the minimap camera sees of the bus: a bright slab above the roof, on its own layer.
    return {"name": "Map Icon", "layer": "MiniMap", "position": [0, 4, 0],
            "scale": [3.2 * size, 0.2, 12 * size],
            "components": [{"type": "MeshRenderer", "model": "box", "color": COLORS[index],
                            "unlit": True}]}


def my_player(size):
    # What stop zones look for: the bus's outline on a sensor body of its own, which enters
    # trigger volumes and touches nothing.
    return {"name": "My Player", "tag": "MyPlayer", "layer": "Sensor", "components": [
        {"type": "BoxCollider", "size": [2.5 * size, 2.3 * size, 11 * size],
         "center": [0, 1.75 * size - RIDE_HEIGHT, 0]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}]}


def bus(index, container="BusTemplates"):
    """Bus N as a child of the root `container`, which its references start from."""
    path = f"{container}/Bus {index}"
    size = SIZES[index]
    return {"name": f"Bus {index}", "tag": "Player", "layer": "Vehicle", "active": False,
            "components": [
                {"type": "Rigidbody", "mass": 10000},
                {"type": "BoxCollider", "size": [2.5 * size, 2.3 * size, 11 * size],
                 "center": [0, 1.75 * size - RIDE_HEIGHT, 0]},
                vehicle(index),
                # Cut out of the traffic's mesh where the bus stands at a stop, not at every
                # pause in its driving: each cut rebuilds the tiles under it.
                {"type": "NavMeshObstacle", "size": [2.6 * size, 3, 11.4 * size],
                 "center": [0, 1, 0], "timeToStationary": 2.0},
                {"type": "Bus", "door": f"{path}/Door",
                 # The HUD's LEFT button runs Bus.RightIndicator and RIGHT runs
                 # Bus.LeftIndicator, so each operation blinks the lamps on its button's side.
                 "leftIndicators": f"{path}/Right Indicators",
                 "rightIndicators": f"{path}/Left Indicators",
                 "headLights": f"{path}/Head Lights"},
                {"type": "Player", "Interior": f"{path}/Interior",
                 "Explosion": f"{path}/Explosion"},
                {"type": "CoinCollecting"},
                {"type": "AudioSource", "clip": "engine_idle", "loop": True, "playOnAwake": True,
                 "volume": 0.0},
                {"type": "EngineSound", "idle": path, "rev": f"{path}/Engine Rev"}],
            "children": [
                body(index), door(size),
                indicators("Left Indicators", -1.15, size),
                indicators("Right Indicators", 1.15, size),
                head_lights(size), interior(size),
                {"name": "Explosion", "active": False, "position": [0, 1.5, 5],
                 "components": [{"type": "ParticleEmitter", "preset": "explosion"}]},
                door_animator(size),
                {"name": "Engine Rev", "components": [
                    {"type": "AudioSource", "clip": "engine_rev", "loop": True,
                     "playOnAwake": True, "volume": 0.0}]},
                map_icon(index, size), my_player(size)] + wheels(size)}


def bus_templates():
    """The "BusTemplates" container, shown, holding "Bus 0".."Bus 6", hidden."""
    return {"name": "BusTemplates", "children": [bus(i) for i in range(len(RATINGS))]}
