#!/usr/bin/env python3
"""Writes the levels after the first world's opening five: Sprout_6 to Sprout_10 (meadow), Dune_1 to
Dune_10 (desert of cacti and campfires) and Maple_1 to Maple_10 (autumn), each world in its own
palette, and the level collection and build list that play them in order.

Each level is a designed run of section templates (tools/runner/make_item_templates.py writes them):
a drop before every target that needs water, a choice of lane at every obstacle, and one of the
three endings. Usage: make_levels.py [assets-dir]"""
import json
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_item_templates as items  # noqa: E402

ASSETS = items.ASSETS
GENERATED = "Written by tools/runner/make_levels.py."
FIRST_LEVELS = ["Sprout_%d" % i for i in range(1, 6)]

# One palette a world: the ground, the track and its curbs, the sky, the sun and the scenery.
WORLDS = {
    "Sprout": {"ground": "#6FB04F", "track": "#D9C39A", "curb": "#F4F1EA",
               "sky": "#5A9BE6", "horizon": "#DCEBFA", "sun": "#FFF4E0", "ambient": [0.42, 0.44, 0.5],
               "scenery": {"Trunk": "#8A5A3B", "Crown": "#4E9A3C", "Accent": "#F2C94C"}},
    "Dune": {"ground": "#EBD09A", "track": "#D9A66B", "curb": "#F7E9CC",
             "sky": "#E9965A", "horizon": "#FBE2B6", "sun": "#FFE2B8", "ambient": [0.52, 0.46, 0.42],
             "scenery": {"Trunk": "#4F8F4A", "Crown": "#6DAE57", "Accent": "#E86A5C"}},
    "Maple": {"ground": "#A8824A", "track": "#B08F6A", "curb": "#EFE4D2",
              "sky": "#5F93D9", "horizon": "#F6DDBB", "sun": "#FFE8C8", "ambient": [0.46, 0.42, 0.44],
              "scenery": {"Trunk": "#6B4430", "Crown": "#D9532B", "Accent": "#F0A630"}},
}

# Name, sections and ending. The section names are templates under Runner/Sections.
LEVELS = [
    ("Sprout_6", ["Pickups", "Trees", "Spring", "Pickups", "Plants", "Fences", "BonusEnd"], "bonus"),
    ("Sprout_7", ["Pickups", "Doors", "Trees", "Logs", "Pickups", "River", "Wheel", "FlowerEnd"], "flower"),
    ("Sprout_8", ["Pickups", "Fences", "Fire", "Spikes", "Pickups", "Oil", "Trees", "Pad", "FinishLine"], "finish"),
    ("Sprout_9", ["Pickups", "Wheel", "Logs", "Pickups", "Wall", "Spring", "Trees", "BonusEnd"], "bonus"),
    ("Sprout_10", ["Pickups", "Plants", "Fire", "Pickups", "River", "Oil", "Doors", "Pickups", "Wall", "FlowerEnd"],
     "flower"),
    ("Dune_1", ["Pickups", "Fire", "Plain", "Spikes", "Pickups", "Trees", "FinishLine"], "finish"),
    ("Dune_2", ["Pickups", "Fire", "Spikes", "Pickups", "Wheel", "Fences", "BonusEnd"], "bonus"),
    ("Dune_3", ["Pickups", "Trees", "Fire", "Pickups", "Spikes", "Plants", "FlowerEnd"], "flower"),
    ("Dune_4", ["Pickups", "Fire", "Doors", "Pickups", "Fire", "Spikes", "Oil", "FinishLine"], "finish"),
    ("Dune_5", ["Pickups", "Spring", "Fire", "Pickups", "Logs", "Wheel", "Spikes", "BonusEnd"], "bonus"),
    ("Dune_6", ["Pickups", "Fire", "Spikes", "Pickups", "Wall", "Fire", "Trees", "FlowerEnd"], "flower"),
    ("Dune_7", ["Pickups", "Oil", "Fire", "Pickups", "River", "Spikes", "Fences", "Pad", "FinishLine"], "finish"),
    ("Dune_8", ["Pickups", "Fire", "Logs", "Pickups", "Fire", "Wall", "Spikes", "Wheel", "BonusEnd"], "bonus"),
    ("Dune_9", ["Pickups", "Plants", "Fire", "Pickups", "Spikes", "River", "Pickups", "Fire", "FlowerEnd"], "flower"),
    ("Dune_10", ["Pickups", "Fire", "Doors", "Pickups", "Wall", "Spikes", "Fire", "Pickups", "Oil", "Pad",
                 "FinishLine"], "finish"),
    ("Maple_1", ["Pickups", "Trees", "Logs", "Pickups", "Wheel", "BonusEnd"], "bonus"),
    ("Maple_2", ["Pickups", "Oil", "Trees", "Pickups", "Plants", "FlowerEnd"], "flower"),
    ("Maple_3", ["Pickups", "Logs", "River", "Pickups", "Trees", "Doors", "FinishLine"], "finish"),
    ("Maple_4", ["Pickups", "Spring", "Oil", "Pickups", "Wall", "Logs", "BonusEnd"], "bonus"),
    ("Maple_5", ["Pickups", "Trees", "Logs", "Pickups", "River", "Plants", "Fences", "FlowerEnd"], "flower"),
    ("Maple_6", ["Pickups", "Wall", "Doors", "Pickups", "Oil", "Spikes", "Trees", "Pad", "FinishLine"], "finish"),
    ("Maple_7", ["Pickups", "Wheel", "Logs", "Pickups", "River", "Spring", "Fire", "BonusEnd"], "bonus"),
    ("Maple_8", ["Pickups", "Oil", "Plants", "Pickups", "Wall", "Logs", "Trees", "Pickups", "FlowerEnd"], "flower"),
    ("Maple_9", ["Pickups", "Fire", "River", "Pickups", "Oil", "Doors", "Spikes", "Wheel", "Pickups", "FinishLine"],
     "finish"),
    ("Maple_10", ["Pickups", "Wall", "Logs", "Pickups", "Fire", "River", "Oil", "Pickups", "Plants", "Spring",
                  "BonusEnd"], "bonus"),
]

# The floor's parts in the first level and in every section template, and the material each wears.
FLOOR_MATERIALS = {"Path": "Track", "Meadow": "Grass", "CurbLeft": "Curb", "CurbRight": "Curb"}


def world_of(name):
    return name.split("_")[0]


def material_path(world, part):
    return "Levels/%s/%s" % (world, part)


def write_materials():
    for world, palette in WORLDS.items():
        colors = {"Track": palette["track"], "Grass": palette["ground"], "Curb": palette["curb"]}
        colors.update(palette["scenery"])
        folder = os.path.join(items.RES, "Levels", world)
        os.makedirs(folder, exist_ok=True)
        for part, color in colors.items():
            path = os.path.join(folder, part + ".json")
            if world == "Sprout" and os.path.exists(path):
                continue  # the first level's own materials stay as they are
            with open(path, "w") as out:
                out.write(json.dumps({"type": "Material", "name": part, "shader": "Standard",
                                      "colors": {"_Color": color}}) + "\n")


def floor_overrides(world):
    return {name: {"MeshRenderer": {"materials": [material_path(world, part)]}}
            for name, part in FLOOR_MATERIALS.items()}


def scenery_piece(world, index, x, z):
    """A tree beside the track: a round crown in the meadow and autumn, a cactus with arms in the desert."""
    m = lambda part: material_path(world, part)  # noqa: E731
    name = "Scenery%d" % index
    if world == "Dune":
        return items.node(name, [x, 0, z], [
            items.part("Stem", "Cylinder", [0, 1.1, 0], [0.55, 1.1, 0.55], m("Trunk")),
            items.part("ArmL", "Cylinder", [-0.45, 1.3, 0], [0.3, 0.4, 0.3], m("Trunk")),
            items.part("ArmR", "Cylinder", [0.45, 1.6, 0], [0.3, 0.35, 0.3], m("Trunk")),
            items.part("Bloom", "Sphere", [0, 2.25, 0], [0.3, 0.25, 0.3], m("Accent"))])
    crown = "Accent" if index % 3 == 0 else "Crown"
    return items.node(name, [x, 0, z], [
        items.part("Trunk", "Cylinder", [0, 0.8, 0], [0.35, 0.8, 0.35], m("Trunk")),
        items.part("Crown", "Sphere", [0, 2.1, 0], [1.7, 1.6, 1.7], m(crown))])


def scenery(world, name, length):
    # Placed by a seeded hand so a level looks the same every time it is written.
    rng = random.Random(name)
    pieces, z, i = [], 6.0, 0
    while z < length:
        side = -1 if i % 2 == 0 else 1
        pieces.append(scenery_piece(world, i, side * rng.uniform(5.5, 11), z))
        z += rng.uniform(7, 12)
        i += 1
    return items.node("Scenery", None, pieces)


# Targets that take many hits get a health gauge beside the track: (section, target, its z in the section).
GAUGED = {"Fire": ("Fire", 14), "Wall": ("Wall", 15)}


def health_bars(track):
    """A gauge outside the right curb, a little before each fire and wall, showing the hits it still needs."""
    sections = next(c for c in track["children"] if c["name"] == "Sections")["children"]
    bars = []
    for section in sections:
        kind = section["template"].rsplit("/", 1)[1]
        if kind not in GAUGED:
            continue
        target, z = GAUGED[kind]
        name = section["name"] + "Bar"
        bars.append(items.node(name, [3.3, 0, section["position"][2] + z - 1], [
            {"template": items.ITEMS + "HealthBar", "name": "Bar"}], components=[
            {"type": "Drizzle::TargetHealthBar", "target": "Track/Sections/%s/%s" % (section["name"], target),
             "bar": "HealthBars/%s/Bar" % name}]))
    return items.node("HealthBars", None, bars)


def dress(name, comment):
    """Gives a written level its world's palette and scenery."""
    world = world_of(name)
    palette = WORLDS[world]
    path = os.path.join(ASSETS, "scenes", name + ".json")
    data = items.read_json(path)
    for o in data["objects"]:
        if o["name"] == "Lighting":
            o["components"][0].update({"ambientColor": palette["ambient"], "skyColor": palette["sky"],
                                       "horizonColor": palette["horizon"]})
        elif o["name"] == "Sun":
            o["components"][0]["color"] = palette["sun"]
        elif o["name"] == "Track" and world != "Sprout":
            for child in o["children"]:
                if child["name"] in FLOOR_MATERIALS:
                    child["components"][1]["materials"] = [material_path(world, FLOOR_MATERIALS[child["name"]])]
                elif child["name"] == "Sections":
                    for section in child["children"]:
                        section["overrides"] = floor_overrides(world)
    if world == "Dune":
        # Sand with sparse cacti reads as a desert; a meadow's grass would not.
        data["objects"] = [o for o in data["objects"] if o["name"] != "Grass"]
    track = next(o for o in data["objects"] if o["name"] == "Track")
    end = next(c for c in track["children"] if c["name"] == "EndSection")["position"][2]
    data["objects"].append(scenery(world, name, end))
    data["objects"].append(health_bars(track))
    # The bonus platforms fly past the sections' own ground: one wide field under the whole level.
    data["objects"].append(items.part("Ground", "Box", [0, -0.45, end / 2], [90, 0.2, end + 120],
                                      material_path(world, "Grass")))
    with open(path, "w") as out:
        out.write("// " + comment + " " + GENERATED + "\n" + json.dumps(data, indent=1) + "\n")


def describe(name, kinds, ending):
    shown = ", ".join(k for k in kinds if k not in ("Plain", "FinishLine", "BonusEnd", "FlowerEnd"))
    endings = {"finish": "the finish line", "bonus": "the bonus ramp onto the multiplier platforms",
               "flower": "the end flower"}
    return "Level %s: %s; it ends at %s." % (name, shown, endings[ending])


def write_collection(names):
    path = os.path.join(items.RES, "LevelCollection.json")
    entries = ",\n".join('    {"name": "%s", "scene": "%s"}' % (n, n) for n in names)
    with open(path, "w") as out:
        out.write("// Level names as the service layer names them, and the scenes that play them, in play order.\n"
                  "// " + GENERATED + "\n"
                  '{\n  "type": "LevelCollection",\n  "items": [\n' + entries + "\n  ]\n}\n")
    build = os.path.join(ASSETS, "settings", "build.json")
    with open(build, "w") as out:
        out.write('// Scenes of the build, in order; the first one starts the game. The level scenes follow "game";\n'
                  "// the gesture board, last, is opened from the debug view.\n"
                  "// " + GENERATED + "\n" + json.dumps({"scenes": ["boot", "game"] + names + ["Gestures"]}) + "\n")


def main():
    write_materials()
    for name, kinds, ending in LEVELS:
        comment = describe(name, kinds, ending)
        items.level(name, kinds, comment, ending)
        dress(name, comment)
    write_collection(FIRST_LEVELS + [name for name, _, _ in LEVELS])


if __name__ == "__main__":
    main()
