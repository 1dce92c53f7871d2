#!/usr/bin/env python3
"""Writes the runner's templates (the character, the pet, the bullet, the splash, the footprint and
the plant target) as scene data under assets/resources/Runner. The figures are built from the
engine's primitives; rerun this after changing a proportion here."""
import json
import math
import os
import sys

OUT = sys.argv[1] if len(sys.argv) > 1 else "assets/resources/Runner"
M = "Runner/Materials/"


# Round parts use meshes of few segments: the low-poly look, and a cheap frame on a phone.
LOW_POLY = {"Sphere", "Capsule", "Cylinder"}


def part(name, primitive, pos, scale, material, rot=None, children=None, **extra):
    shape = {"mesh": "Runner/Meshes/Low" + primitive} if primitive in LOW_POLY else {"primitive": primitive}
    obj = {"name": name, "position": pos, "scale": scale,
           "components": [dict({"type": "MeshFilter"}, **shape),
                          {"type": "MeshRenderer", "materials": [M + material]}]}
    if rot:
        obj["rotation"] = rot
    if children:
        obj["children"] = children
    obj.update(extra)
    return obj


def pivot(name, pos, children, rot=None):
    obj = {"name": name, "position": pos, "children": children}
    if rot:
        obj["rotation"] = rot
    return obj


def leg(side, x):
    return pivot("Leg" + side, [x, 0.8, 0], [
        part("Leg", "Capsule", [0, -0.37, 0], [0.2, 0.37, 0.2], "Pants"),
        part("Shoe", "Box", [0, -0.75, 0.06], [0.21, 0.1, 0.32], "Shoe"),
        {"name": "Foot" + side, "position": [0, -0.79, 0.06]},
    ])


def arm(side, x, rot):
    # A white undershirt and gardening gloves: the same under every theme's shirt and skin.
    return pivot("Arm" + side, [x, 1.3, 0], [
        part("Sleeve", "Capsule", [0, -0.12, 0], [0.15, 0.13, 0.15], "Undershirt"),
        part("Arm", "Capsule", [0, -0.3, 0], [0.12, 0.2, 0.12], "Undershirt"),
        part("Hand", "Sphere", [0, -0.5, 0], [0.15, 0.15, 0.15], "Glove"),
    ], rot)


def themed(name, mesh, materials):
    """A part the character themes dress: a mesh of several primitives (Meshes/<mesh>)."""
    return {"name": name, "components": [{"type": "MeshFilter", "mesh": "Runner/Meshes/" + mesh},
                                         {"type": "MeshRenderer", "materials": [M + m for m in materials]}]}


def mesh_part(shape, pos, scale, sub=0, rot=None, segments=12, rings=8):
    p = {"primitive": {"shape": shape, "segments": segments, "rings": rings}, "position": pos, "scale": scale,
         "subMesh": sub}
    if rot:
        p["rotation"] = rot
    return p


# The themed parts' meshes: the body's torso (its shirt, sub-mesh 0) and head (its skin, sub-mesh 1)
# in one renderer, both eyes in another, the hair in a third.
THEMED_MESHES = {
    "Body": [mesh_part("Capsule", [0, 1.12, 0], [0.5, 0.3, 0.36], 0),
             mesh_part("Sphere", [0, 1.62, 0.02], [0.46, 0.46, 0.46], 1, segments=16, rings=12)],
    "Eyes": [mesh_part("Sphere", [-0.09, 1.65, 0.23], [0.07, 0.1, 0.05]),
             mesh_part("Sphere", [0.09, 1.65, 0.23], [0.07, 0.1, 0.05])],
    "Hair": [mesh_part("Sphere", [0, 1.7, -0.02], [0.5, 0.38, 0.5], segments=16, rings=12),
             mesh_part("Sphere", [0, 1.76, 0.15], [0.44, 0.14, 0.3], rot=[-15, 0, 0])],
}


def tank():
    # The water's object is flattened to a hundredth (see Meshes/TankWater) and sits on the bottom.
    water = {"name": "Water", "position": [0, -0.297, 0], "scale": [0.34, 0.003, 0.34],
             "components": [{"type": "SkinnedMeshRenderer", "mesh": "Runner/Meshes/TankWater",
                             "materials": [M + "TankWater"], "blendShapeWeights": [0]}]}
    return pivot("Tank", [0, 1.16, -0.38], [
        water,
        part("Shell", "Cylinder", [0, 0, 0], [0.4, 0.32, 0.4], "TankShell"),
        part("Lid", "Cylinder", [0, 0.33, 0], [0.24, 0.03, 0.24], "Metal"),
        part("Base", "Cylinder", [0, -0.33, 0], [0.42, 0.03, 0.42], "Metal"),
        part("Hose", "Cylinder", [0.2, -0.12, 0.35], [0.06, 0.3, 0.06], "Strap", rot=[60, 0, -20]),
    ])


def particles(name, pos, rot, main, emission, shape, color_end, size_end, material="Water", **extra):
    obj = {"name": name, "position": pos, "rotation": rot,
           "components": [{"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape,
                           "colorOverLifetime": {"enabled": True, "startColor": "#FFFFFF", "endColor": color_end},
                           "sizeOverLifetime": {"enabled": True, "startMultiplier": 1, "endMultiplier": size_end},
                           "useAutoRandomSeed": True},
                          {"type": "ParticleSystemRenderer", "materials": [M + material]}]}
    obj.update(extra)
    return obj


JET_HEIGHT, JET_PITCH, JET_REACH = 1.11, -16.0, 5.6  # where the jet lands, ahead of the nozzle


def under_jet(drop, reach):
    """The jet's local point that lies `drop` below and `reach` ahead of the nozzle in the runner's
    frame: the jet is pitched, its children are not meant to be."""
    a = math.radians(-JET_PITCH)
    y, z = -drop, reach
    return [0, round(y * math.cos(a) - z * math.sin(a), 3), round(y * math.sin(a) + z * math.cos(a), 3)]


def jet():
    splash = particles(
        "Splash", under_jet(JET_HEIGHT - 0.02, JET_REACH), [-90 - JET_PITCH, 0, 0],
        {"duration": 1, "looping": True, "playOnAwake": False, "startLifetime": {"constantMin": 0.3, "constantMax": 0.5},
         "startSpeed": {"constantMin": 1.5, "constantMax": 3}, "startSize": {"constantMin": 0.08, "constantMax": 0.16},
         "startColor": "#CFEBFFE0", "gravityModifier": 1.2, "simulationSpace": "World", "maxParticles": 120},
        {"rateOverTime": 70}, {"shapeType": "Cone", "angle": 45, "radius": 0.25}, "#FFFFFF00", 0.6)
    ring = particles(
        "Puddle", under_jet(JET_HEIGHT - 0.01, JET_REACH), [-90 - JET_PITCH, 0, 0],
        {"duration": 1, "looping": True, "playOnAwake": False, "startLifetime": {"constant": 0.5},
         "startSpeed": {"constant": 0.4}, "startSize": {"constantMin": 0.35, "constantMax": 0.55},
         "startColor": "#9AD4FF90", "gravityModifier": 0, "simulationSpace": "World", "maxParticles": 40},
        {"rateOverTime": 24}, {"shapeType": "Cone", "angle": 80, "radius": 0.2}, "#FFFFFF00", 1.8)
    return particles(
        "Jet", [0, JET_HEIGHT, 0.74], [JET_PITCH, 0, 0],
        {"duration": 1, "looping": True, "playOnAwake": False, "startLifetime": {"constant": 0.75},
         "startSpeed": {"constantMin": 7.6, "constantMax": 8.0}, "startSize": {"constantMin": 0.1, "constantMax": 0.16},
         "startColor": "#4FB4FFF2", "gravityModifier": 1, "simulationSpace": "World", "maxParticles": 300},
        {"rateOverTime": 240}, {"shapeType": "Cone", "angle": 3, "radius": 0.05}, "#C8EAFFB0", 2.6,
        children=[splash, ring])


def drops():
    return particles(
        "Drops", [0, 1.3, -0.4], [-60, 0, 0],
        {"duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": {"constant": 0.6},
         "startSpeed": {"constantMin": 2, "constantMax": 3.5}, "startSize": {"constant": 0.15},
         "startColor": "#4FB4FF", "gravityModifier": 1, "simulationSpace": "World", "maxParticles": 40},
        {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20, "cycles": 1, "interval": 0.01}]},
        {"shapeType": "Cone", "angle": 50, "radius": 0.2}, "#FFFFFF00", 0.5)


def model():
    hold_l, hold_r = [-65, 0, 28], [-65, 0, -28]
    return {"name": "Model",
            "components": [{"type": "Animator", "controller": "Runner/Anim/Runner"},
                           {"type": "Drizzle::CharacterAnimationCallback", "_char": "."}],
            "children": [
                leg("L", -0.13), leg("R", 0.13),
                part("Hips", "Box", [0, 0.84, 0], [0.44, 0.2, 0.3], "Pants"),
                themed("Body", "Body", ["ThemeBody", "ThemeHead"]),
                part("StrapL", "Box", [-0.15, 1.17, 0.0], [0.07, 0.5, 0.4], "Strap"),
                part("StrapR", "Box", [0.15, 1.17, 0.0], [0.07, 0.5, 0.4], "Strap"),
                themed("Eyes", "Eyes", ["ThemeEyes"]),
                themed("Hair", "Hair", ["Hair"]),
                arm("L", -0.31, hold_l), arm("R", 0.31, hold_r),
                pivot("Nozzle", [0, 1.08, 0.46], [
                    part("Gun", "Cylinder", [0, 0, 0], [0.13, 0.17, 0.13], "Metal", rot=[83, 0, 0]),
                    part("Tip", "Cylinder", [0, 0.03, 0.22], [0.08, 0.06, 0.08], "Cap", rot=[83, 0, 0]),
                    part("Grip", "Box", [0, -0.1, -0.05], [0.07, 0.16, 0.07], "Shoe"),
                ]),
                tank(),
            ]}


RENDERERS = ["Display/Model/" + p for p in [
    "LegL/Leg", "LegL/Shoe", "LegR/Leg", "LegR/Shoe", "Hips", "Body", "StrapL", "StrapR", "Eyes", "Hair",
    "ArmL/Sleeve", "ArmL/Arm", "ArmL/Hand", "ArmR/Sleeve", "ArmR/Arm", "ArmR/Hand",
    "Nozzle/Gun", "Nozzle/Tip", "Nozzle/Grip", "Tank/Lid", "Tank/Base", "Tank/Hose"]]


def theme(path="Display/Model/"):
    return {"type": "CharacterTheme", "bodyRender": path + "Body", "eyesRender": path + "Eyes",
            "hairdRender": path + "Hair", "shopData": "Shop/ShopData"}


def character():
    wings = pivot("Fly", [0, 1.2, -0.6], [
        part("WingL", "Box", [-0.45, 0, 0], [0.8, 0.05, 0.3], "Cap", rot=[0, 0, 12]),
        part("WingR", "Box", [0.45, 0, 0], [0.8, 0.05, 0.3], "Cap", rot=[0, 0, -12]),
    ])
    wings["active"] = False
    display = {"name": "Display", "layer": "Player",
               "components": [{"type": "CapsuleCollider", "center": [0, 0.86, 0], "radius": 0.32, "height": 1.72}],
               "children": [model(), jet(), drops(), wings,
                            {"name": "PetOnBack", "active": False},
                            {"name": "SensorPoint", "position": [0, 0, 0.6]},
                            # Just above the cap: what hides a lance the runner passes under.
                            {"name": "ColliderTop", "layer": "DetectDisable", "position": [0, 1.85, 0],
                             "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.15}]},
                            part("Shadow", "Cylinder", [0, 0.012, 0], [0.8, 0.005, 0.8], "Footprint")]}
    return {"object": {
        "name": "Character", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "Rigidbody", "mass": 10, "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True},
            {"type": "Drizzle::Character", "animator": "Display/Model", "display": "Display",
             "waterFX": "Display/Jet", "waterDropFX": "Display/Drops",
             "tfFootsprinLeft": "Display/Model/LegL/FootL", "tfFootsprintRight": "Display/Model/LegR/FootR",
             "objFootprint": "Runner/Footprint", "dissolveSP": "Runner/Textures/DissolveNoise",
             "meshRenderer": RENDERERS, "objFly": "Display/Fly", "skinnedMeshRenderer": "Display/Model/Tank/Water",
             "tfDogPos": "DogPos", "objPet": "Display/PetOnBack"},
            theme()],
        "children": [display, {"name": "DogPos", "position": [0, 0, -1.3]}, trail()]}}


def trail():
    # A wet streak the runner leaves on the track: a flat tube grown behind it, about ten units long.
    corners = [[-0.13, 0.012, -0.3], [-0.13, 0.03, -0.3], [0.13, 0.03, -0.3], [0.13, 0.012, -0.3]]
    return {"name": "Trail",
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": [M + "Trail"]},
                           {"type": "MeshGenerator", "tfMoving": ".",
                            "childPoints": ["Trail/P%d" % i for i in range(4)]}],
            "children": [{"name": "P%d" % i, "position": c} for i, c in enumerate(corners)]}


def pet():
    def pleg(name, x, z):
        return pivot(name, [x, 0.32, z], [part("Leg", "Capsule", [0, -0.15, 0], [0.1, 0.15, 0.1], "DogFur")])
    return {"object": {"name": "Pet", "components": [
        {"type": "Drizzle::PetItem", "animator": "Model"}],
        "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "Runner/Anim/Pet"}],
                      "children": [
            part("Body", "Capsule", [0, 0.42, 0], [0.3, 0.28, 0.3], "DogFur", rot=[90, 0, 0]),
            part("Head", "Sphere", [0, 0.62, 0.3], [0.3, 0.28, 0.3], "DogFur"),
            part("Snout", "Box", [0, 0.58, 0.46], [0.14, 0.11, 0.14], "DogFur"),
            part("Nose", "Sphere", [0, 0.61, 0.53], [0.06, 0.05, 0.05], "Eye"),
            part("EarL", "Box", [-0.13, 0.72, 0.26], [0.07, 0.17, 0.1], "DogDark", rot=[0, 0, 20]),
            part("EarR", "Box", [0.13, 0.72, 0.26], [0.07, 0.17, 0.1], "DogDark", rot=[0, 0, -20]),
            part("EyeL", "Sphere", [-0.07, 0.67, 0.43], [0.05, 0.06, 0.04], "Eye"),
            part("EyeR", "Sphere", [0.07, 0.67, 0.43], [0.05, 0.06, 0.04], "Eye"),
            pivot("Tail", [0, 0.5, -0.26], [part("Tip", "Capsule", [0, 0.1, 0], [0.06, 0.1, 0.06], "DogDark")],
                  rot=[-40, 0, 0]),
            pleg("LegFL", -0.1, 0.16), pleg("LegFR", 0.1, 0.16), pleg("LegBL", -0.1, -0.16), pleg("LegBR", 0.1, -0.16),
            part("Shadow", "Cylinder", [0, 0.012, 0], [0.5, 0.005, 0.7], "Footprint"),
        ]}]}}


def bullet():
    return {"object": {"name": "Bullet", "tag": "Bullet", "layer": "Bullet", "active": False, "components": [
        {"type": "SphereCollider", "radius": 0.2},
        {"type": "Rigidbody", "mass": 1, "isKinematic": True},
        {"type": "Drizzle::ButlletItem", "body": "."}]}}


def splash():
    fx = particles(
        "Burst", [0, 0, 0], [-90, 0, 0],
        {"duration": 0.3, "looping": False, "playOnAwake": False, "startLifetime": {"constantMin": 0.35, "constantMax": 0.6},
         "startSpeed": {"constantMin": 2, "constantMax": 4}, "startSize": {"constantMin": 0.1, "constantMax": 0.2},
         "startColor": "#BFE6FF", "gravityModifier": 1.2, "simulationSpace": "World", "maxParticles": 40},
        {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24, "cycles": 1, "interval": 0.01}]},
        {"shapeType": "Cone", "angle": 50, "radius": 0.2}, "#FFFFFF00", 0.5)
    return {"object": {"name": "WaterSplash", "active": False,
                       "components": [{"type": "Drizzle::WaterEffectItem", "particleWater": "Burst"}],
                       "children": [fx]}}


def footprint():
    return {"object": part("Footprint", "Box", [0, 0, 0], [0.16, 0.01, 0.26], "Footprint")}


def plant():
    return {"object": {
        "name": "Plant", "tag": "Shooting",
        "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                       {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0], "size": [1.3, 1.8, 1.0]},
                       {"type": "Drizzle::WateringItem", "HP": 4, "objColorChange": "Bush", "flashColor": "#7FE05A"}],
        "children": [
            part("Pot", "Cylinder", [0, 0.3, 0], [0.7, 0.3, 0.7], "Pot"),
            part("Rim", "Cylinder", [0, 0.6, 0], [0.8, 0.05, 0.8], "Pot"),
            part("Bush", "Sphere", [0, 1.05, 0], [0.95, 0.8, 0.95], "Bush"),
            part("LeafL", "Sphere", [-0.35, 1.35, 0.1], [0.35, 0.2, 0.25], "Leaf", rot=[0, 0, 30]),
            part("LeafR", "Sphere", [0.35, 1.4, -0.05], [0.35, 0.2, 0.25], "Leaf", rot=[0, 0, -30]),
            part("Shadow", "Cylinder", [0, 0.012, 0], [1.0, 0.005, 1.0], "Footprint"),
        ]}}


def write(name, data, comment):
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as out:
        out.write("// " + comment + " Written by tools/runner/make_runner_templates.py.\n")
        out.write(json.dumps(data, indent=1) + "\n")


def on_layer(node, layer):
    node["layer"] = layer
    for child in node.get("children", []):
        on_layer(child, layer)
    return node


def showcase():
    """The showcase of the game scene: the runner's figure without its gameplay, and the camera that
    draws it (only its layer) over the level while the result screen or the shop shows it."""
    figure = model()
    figure["components"] = [{"type": "Animator", "controller": "Runner/Anim/Runner"}]
    character = on_layer({"name": "Character", "rotation": [0, 180, 0], "scale": [10, 10, 10],
                          "components": [theme("Stage/Character/Model/")],
                          "children": [figure]}, "Showcase")
    # The stage is a tenth of the world's size, so the shop's close-up (the figure 9.5 times its
    # home size, at (0, 2.23, 5) on the stage) frames its head and chest under a camera at
    # (0, 4.48, 0) looking down 30 degrees.
    stage = {"name": "Stage", "position": [0, 2.117, 1.6], "scale": [0.1, 0.1, 0.1], "children": [character]}
    camera = {"name": "Camera", "position": SHOWCASE_CAMERA, "rotation": [0, 0, 0],
              "components": [{"type": "Camera", "fieldOfView": 60, "depth": 5, "clearFlags": "Skybox",
                              "cullingMask": 1 << SHOWCASE_LAYER, "nearClipPlane": 0.1, "farClipPlane": 60}]}
    return {"object": {"name": "Showcase",
                       # The listener stays on while the figure is hidden, so it never misses a change.
                       "components": [{"type": "CharacterDancing", "objCharacter": "Stage/Character",
                                       "camObject": "Camera", "animator": "Stage/Character/Model"},
                                      {"type": "IntEventListener", "Event": "Economy/ChangeThemeEvent",
                                       "Response": [{"target": "Stage/Character", "component": "CharacterTheme",
                                                     "method": "OnChangeTheme"}]}],
                       "children": [stage, camera]}}


SHOWCASE_LAYER = 7  # "Showcase" in assets/settings/layers.json
# Home, for the result screen: the whole figure small in the lower part of the screen, below the panel.
SHOWCASE_CAMERA = [0, 5.38, -4.4]


def write_meshes():
    for name, parts in THEMED_MESHES.items():
        path = os.path.join(OUT, "Meshes", name + ".json")
        with open(path, "w") as out:
            out.write("// A themed part of the runner, of several primitives. Written by "
                      "tools/runner/make_runner_templates.py.\n")
            out.write(json.dumps({"type": "Mesh", "name": name, "parts": parts}, indent=1) + "\n")


write_meshes()
write("Character", character(), "The runner: a figure with a water tank on its back and a nozzle in its hands.")
write("Showcase", showcase(), "The showcase character and its camera (CharacterDancing).")
write("Pet", pet(), "The runner's dog.")
write("Bullet", bullet(), "An invisible water bullet of the bullet pool.")
write("WaterSplash", splash(), "A splash of the water-effect pool.")
write("Footprint", footprint(), "A footprint left on the track.")
write("Targets/Plant", plant(), "A dry plant to water: four hits, flashing green on each.")


def water_pickup():
    spin = {"type": "AnimatorController", "parameters": [], "defaultState": "Spin", "transitions": [],
            "states": [{"name": "Spin", "clip": {"length": 2, "loop": True, "curves": [
                {"path": "Drop", "property": "Transform.localEulerAngles",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 360, 0]}]},
                {"path": "Drop", "property": "Transform.localPosition", "interpolation": "smooth",
                 "keys": [{"time": 0, "value": [0, 0.9, 0]}, {"time": 1, "value": [0, 1.1, 0]},
                          {"time": 2, "value": [0, 0.9, 0]}]}]}}]}
    with open(os.path.join(OUT, "Anim/Pickup.json"), "w") as out:
        out.write("// A water pickup bobs and turns.\n" + json.dumps(spin, indent=1) + "\n")
    burst = particles(
        "Effect", [0, 1, 0], [-90, 0, 0],
        {"duration": 0.3, "looping": False, "playOnAwake": True, "startLifetime": {"constantMin": 0.3, "constantMax": 0.5},
         "startSpeed": {"constantMin": 2, "constantMax": 4}, "startSize": {"constantMin": 0.15, "constantMax": 0.25},
         "startColor": "#6FC3FF", "gravityModifier": 0.6, "simulationSpace": "World", "maxParticles": 30},
        {"rateOverTime": 0, "bursts": [{"time": 0, "count": 24, "cycles": 1, "interval": 0.01}]},
        {"shapeType": "Cone", "angle": 70, "radius": 0.3}, "#FFFFFF00", 0.4, active=False)
    return {"object": {
        "name": "WaterPickup", "tag": "Item", "layer": "Water",
        "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                       {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.9, 0], "size": [1.1, 1.6, 1.1]},
                       {"type": "Animator", "controller": "Runner/Anim/Pickup"},
                       {"type": "Drizzle::CollectableItem", "objEffect": "Effect"}],
        "children": [
            pivot("Drop", [0, 0.9, 0], [
                part("Ball", "Sphere", [0, 0, 0], [0.6, 0.6, 0.6], "TankWater"),
                part("Top", "Cone", [0, 0.26, 0], [0.44, 0.42, 0.44], "TankWater"),
                part("Shine", "Sphere", [-0.12, 0.1, 0.22], [0.12, 0.16, 0.06], "Flag"),
            ]),
            part("Shadow", "Cylinder", [0, 0.012, 0], [0.7, 0.005, 0.7], "Footprint"),
            burst,
        ]}}


os.makedirs(os.path.join(OUT, "Pickups"), exist_ok=True)
write("Pickups/Water", water_pickup(), "A water pickup: five units for the tank.")
