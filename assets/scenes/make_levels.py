#!/usr/bin/env python3
"""Writes the ten level scenes Level-1 ... Level-10 and the level table data/Levels.json.

Every arena is a square of ground centred on the origin, closed by high walls ("wall"),
with spike walls ("SpikeWall"), box obstacles, hearts ("Heart"), enemy spawn markers in
the corners and along the edges, and one player marker. Difficulty grows with the level:
the arena widens, more spikes and obstacles stand in the way, and the table releases more
and tougher animals, more of them at once.

  make_levels.py           rewrites the level table only (data/Levels.json)
  make_levels.py --arenas  also rewrites the arena and the markers of each scene, keeping
                           what was added to it since (scenery, decorations from
                           --generate-environment); a missing scene is written whole
  make_levels.py --scenes  also rewrites the scenes whole, dropping what was added since
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WALL_HEIGHT = 3.0      # metres; higher than any needle flies, so nothing leaves the arena
WALL_DRAWN_HEIGHT = 1.0  # metres shown: the camera looks over the near wall at what is behind it
WALL_THICKNESS = 1.0
SPIKE_REACH = 0.9      # metres from a wall's face to the face of a spike wall on it

# number: (size of the arena, spike walls, obstacles, hearts, max at once, spawns); the
# size grows the arena's half width and half depth (Half), deeper than wide so a portrait
# phone's screen is filled below the HUD.
LEVELS = {
    1: (8, 0, 0, 1, 1, [("Wolf", 3)]),
    2: (8, 1, 1, 1, 3, [("Wolf", 4), ("Fox", 3)]),
    3: (9, 1, 2, 1, 3, [("Wolf", 4), ("Fox", 3), ("Headgehog", 1)]),
    4: (9, 2, 2, 1, 4, [("Wolf", 4), ("Fox", 4), ("Headgehog", 2)]),
    5: (10, 2, 3, 2, 5, [("Wolf", 6), ("Fox", 5), ("Headgehog", 2)]),
    6: (10, 3, 3, 2, 6, [("Wolf", 6), ("Fox", 6), ("Headgehog", 3), ("Bear", 1)]),
    7: (11, 3, 4, 2, 7, [("Wolf", 6), ("Fox", 6), ("Headgehog", 4), ("Bear", 2)]),
    8: (11, 4, 4, 2, 6, [("Wolf", 8), ("Fox", 7), ("Headgehog", 6), ("Bear", 3)]),
    9: (12, 4, 5, 2, 8, [("Wolf", 8), ("Fox", 7), ("Headgehog", 6), ("Bear", 3)]),
    10: (12, 5, 6, 2, 8, [("Wolf", 10), ("Fox", 9), ("Headgehog", 7), ("Bear", 5)]),
}


def material(name, colour):
    return {"type": "MeshRenderer", "materials": [{"name": name, "color": colour}]}


def box(name, tag, position, scale, colour, nav_area=None):
    components = [{"type": "BoxCollider"}, {"type": "MeshFilter", "primitive": "Box"}, material(name, colour)]
    if nav_area:
        components.append({"type": "NavMeshSource", "area": nav_area})
    obj = {"name": name, "position": position, "scale": scale, "components": components}
    if tag:
        obj["tag"] = tag
    return obj


def half(size):
    """Half width (x) and half depth (z) of an arena of `size`, in metres."""
    return size - 1, size + 2


def walls(hx, hz):
    span = 2 * hx + 2 * WALL_THICKNESS
    y = WALL_DRAWN_HEIGHT / 2
    stone = [0.6, 0.55, 0.5, 1]
    objs = [
        box("WallNorth", "wall", [0, y, hz + WALL_THICKNESS / 2], [span, WALL_DRAWN_HEIGHT, WALL_THICKNESS], stone,
            "Obstacle"),
        box("WallSouth", "wall", [0, y, -hz - WALL_THICKNESS / 2], [span, WALL_DRAWN_HEIGHT, WALL_THICKNESS], stone,
            "Obstacle"),
        box("WallEast", "wall", [hx + WALL_THICKNESS / 2, y, 0], [WALL_THICKNESS, WALL_DRAWN_HEIGHT, 2 * hz], stone,
            "Obstacle"),
        box("WallWest", "wall", [-hx - WALL_THICKNESS / 2, y, 0], [WALL_THICKNESS, WALL_DRAWN_HEIGHT, 2 * hz], stone,
            "Obstacle"),
    ]
    # The box drawn is low; the box that stops things (and the navmesh obstacle) rises
    # from the ground to the full height.
    stretch = WALL_HEIGHT / WALL_DRAWN_HEIGHT
    for obj in objs:
        for c in obj["components"]:
            if c["type"] in ("BoxCollider", "NavMeshSource"):
                c["size"] = [1, stretch, 1]
                c["center"] = [0, (stretch - 1) / 2, 0]
    return objs


def spikes(hx, hz, count):
    # Against the walls, away from the corners where animals appear. Each stands flush on
    # its wall, and its collider reaches back through the wall: a gap behind it would be a
    # slot narrower than the sheep, where pushing animals wedge the sheep off the navmesh,
    # out of their reach and out of the aim, and the match never ends.
    # (axis across the wall, side, centre along the wall, length along the wall)
    slots = [(0, -1, 0, 4), (0, 1, 0, 4), (2, 1, 0, 4), (2, -1, -hx / 2, 3), (2, -1, hx / 2, 3)]
    halves = [hx, 0, hz]
    colour = [0.8, 0.22, 0.12, 1]  # a warning red under steel spikes (SpikeWallLook)
    objs = []
    for i, (across, side, along, length) in enumerate(slots[:count]):
        position = [along, 0.75, along]
        position[across] = side * (halves[across] - SPIKE_REACH / 2)
        scale = [length, 1.5, length]
        scale[across] = SPIKE_REACH
        obj = box(f"SpikeWall-{i + 1}", "SpikeWall", position, scale, colour, "Obstacle")
        size, center = [1, 1, 1], [0, 0, 0]
        size[across] = (SPIKE_REACH + WALL_THICKNESS) / SPIKE_REACH
        center[across] = side * WALL_THICKNESS / 2 / SPIKE_REACH
        for c in obj["components"]:
            if c["type"] in ("BoxCollider", "NavMeshSource"):
                c["size"], c["center"] = size, center
        obj["components"].append({"type": "SpikeWallLook", "spikeColor": [0.88, 0.9, 0.93, 1], "spacing": 0.45})
        objs.append(obj)
    return objs


def obstacles(hx, hz, count):
    # Rocks between the corners and the middle; the player's start (0, -hz/2) stays clear.
    slots = [(-hx / 2, hz / 2), (hx / 2, hz / 2), (-hx / 2, -hz / 4), (hx / 2, -hz / 4), (0, hz / 2 + 1), (0, 2)]
    colour = [0.5, 0.5, 0.55, 1]
    return [box(f"Rock-{i + 1}", "wall", [x, 0.75, z], [1.5, 1.5, 1.5], colour, "Obstacle")
            for i, (x, z) in enumerate(slots[:count])]


HEART_COLOUR = [0.9, 0.1, 0.2, 1]


def heart_shape():
    # Two lobes over a point (a cube stood on its corner), tipped back to face the camera
    # above the arena, so a pickup reads as a heart and not as a ball. Drawn larger than
    # its trigger, which keeps the size it always had.
    def part(name, primitive, position, scale, rotation=None):
        part = {"name": name, "position": position, "scale": scale,
                "components": [{"type": "MeshFilter", "primitive": primitive}, material("Heart", HEART_COLOUR)]}
        if rotation: part["rotation"] = rotation
        return part
    return [part("LobeLeft", "Sphere", [-0.36, 0.24, 0], [1.0, 1.0, 0.5]),
            part("LobeRight", "Sphere", [0.36, 0.24, 0], [1.0, 1.0, 0.5]),
            part("Point", "Box", [0, -0.15, 0], [0.93, 0.93, 0.45], [0, 0, 45])]


def hearts(hx, count):
    slots = [(hx / 2 + 1.5, 0), (-hx / 2 - 1.5, 0)]
    objs = []
    for i, (x, z) in enumerate(slots[:count]):
        objs.append({"name": f"Heart-{i + 1}", "tag": "Heart", "position": [x, 0.5, z], "rotation": [60, 0, 0],
                     "scale": [0.6, 0.6, 0.6], "components": [{"type": "SphereCollider", "isTrigger": True}],
                     "children": heart_shape()})
    return objs


def spawn_points(hx, hz):
    cx, cz = hx - 2, hz - 2
    points = [(-cx, cz), (cx, cz), (-cx, -cz + 1), (cx, -cz + 1), (0, cz)]
    return [{"name": f"Spawn-{i + 1}", "position": [x, 0, z], "components": [{"type": "SpawnPoint"}]}
            for i, (x, z) in enumerate(points)]


def level_scene(number, size, spike_count, rock_count, heart_count):
    hx, hz = half(size)
    ground = {"name": "Ground", "scale": [hx / 5, 1, hz / 5],
              "components": [{"type": "MeshFilter", "primitive": "Plane"},
                             material("Grass", [0.45, 0.7, 0.3, 1]),
                             {"type": "NavMeshSource", "center": [0, -0.1, 0], "size": [10, 0.2, 10]}]}
    arena = [ground] + walls(hx, hz) + spikes(hx, hz, spike_count) + obstacles(hx, hz, rock_count) + hearts(hx, heart_count)
    markers = spawn_points(hx, hz) + [{"name": "PlayerStart", "position": [0, 0, -hz / 2],
                                  "components": [{"type": "PlayerSpawnPoint"}]}]
    return {"objects": [{"name": f"Arena-{number}", "children": arena}, {"name": "Markers", "children": markers}]}


def write_scene(number, scene, keep_additions):
    path = os.path.join(HERE, f"Level-{number}.json")
    if keep_additions and os.path.exists(path):
        with open(path) as f:
            ours = {obj["name"]: obj for obj in scene["objects"]}
            old = json.load(f)["objects"]
        # Ours in place, the rest (scenery, environment) as it was.
        scene = {"objects": [ours.pop(obj["name"], obj) for obj in old] + list(ours.values())}
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    table = []
    arenas = "--arenas" in sys.argv[1:]
    scenes = arenas or "--scenes" in sys.argv[1:]
    for number, (size, spike_count, rock_count, heart_count, at_once, spawns) in LEVELS.items():
        if scenes:
            write_scene(number, level_scene(number, size, spike_count, rock_count, heart_count), arenas)
        table.append({"number": number, "maxAnimalsAtOnce": at_once,
                      "animalSpawns": [{"type": kind, "count": count} for kind, count in spawns]})
    with open(os.path.join(HERE, "..", "data", "Levels.json"), "w") as f:
        json.dump({"type": "Levels", "levelsData": table}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
