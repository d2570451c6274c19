"""Assembles one Career or Highway level root from its route: the spawn, the three stop places
(first stop, gas-station stop, destination) and the checkpoints and coins along the way."""
from common import add, checkpoint, coin, obj, right, route_line, spawn_pair
from stops import (board_trigger, destination_stop, finish_trigger, gas_station_stop,
                   waiting_stop)


def stop_level(root, spawn, places, kerb, checkpoints, coins, passengers, route):
    """`places`: (position on the kerb lane, heading) of the first trigger, the second trigger
    and the finish; the stops stand `kerb` metres to the right of them. `route`: the points the
    minimap's route line runs through, spawn first, finish last."""
    first, second, last = places

    def beside(place):
        return add(place[0], (right(place[1]), kerb)), place[1]

    name = root.split("/")[-1]
    children = spawn_pair(*spawn) + [
        waiting_stop("Bus Stop 1", *beside(first), kerb, passengers),
        board_trigger("Board Passengers Trigger", root, first, active=True, kerb=kerb),
        gas_station_stop(*beside(second), kerb),
        board_trigger("Board Passengers Trigger 2", root, second, active=False, kerb=kerb),
        destination_stop(*beside(last), kerb),
        finish_trigger(root, last, active=False, kerb=kerb),
    ]
    children += [checkpoint(i + 1, p, yaw) for i, (p, yaw) in enumerate(checkpoints)]
    children += [coin(i + 1, p) for i, p in enumerate(coins)]
    children.append(route_line(root, route))
    return obj(name, active=False, children=children)
