"""The fun scene's seven buses, "Busses/Bus 0".."Bus 6" in the garage's order, all hidden.

Each is the city's bus of the same index (same body, wheels, lamps and interior view), driven
by FunSceneManager and PlayerFunMode instead of the city's behaviours. The wheel is handed over
by the start button only, and every bus tops out at 75 km/h on the playground.
"""
import copy

from city.buses import bus

CITY_ONLY = {"Bus", "Player", "CoinCollecting", "NavMeshObstacle"}
TOP_SPEED = 75
SPAWN = [0.0, 1.0, -150.0]  # free driving starts here, facing the playground (+z)


def effects():
    """The celebration and the two pick-up hits, each particles with a sound on one object."""
    return [
        {"name": "Confetti", "active": False, "position": [0, 4, 0], "components": [
            {"type": "ParticleEmitter", "preset": "celebration"},
            {"type": "AudioSource", "clip": "win", "playOnAwake": True}]},
        {"name": "Hit Green", "position": [0, 3, 4], "components": [
            {"type": "ParticleEmitter", "preset": "sparks"},
            {"type": "AudioSource", "clip": "coin"}]},
        {"name": "Hit Blue", "position": [0, 3, 4], "components": [
            {"type": "ParticleEmitter", "preset": "confetti"},
            {"type": "AudioSource", "clip": "coin"}]}]


def fun_bus(index):
    made = copy.deepcopy(bus(index, "Busses"))
    path = f"Busses/Bus {index}"
    made["position"] = SPAWN
    comps = [c for c in made["components"] if c["type"] not in CITY_ONLY]
    for c in comps:
        if c["type"] == "VehicleController":
            c["canControl"] = False
            c["engineRunning"] = True
            c["maxspeed"] = TOP_SPEED
    comps.append({"type": "PlayerFunMode", "Interior": f"{path}/Interior",
                  "HeadLights": f"{path}/Head Lights", "Confeties": f"{path}/Confetti",
                  "HitGreen": f"{path}/Hit Green", "HitBlue": f"{path}/Hit Blue"})
    made["components"] = comps
    made["children"] = [c for c in made["children"]
                        if c["name"] not in ("Door", "Explosion", "Map Icon")] + effects()
    return made


def busses():
    return {"name": "Busses", "children": [fun_bus(i) for i in range(7)]}
