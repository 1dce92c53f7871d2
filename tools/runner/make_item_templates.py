#!/usr/bin/env python3
"""Writes the runner's item templates (watering targets, obstacles, pads, platforms, the end
flower), the section templates they stand on, and the levels Sprout_2 to Sprout_5.

Everything is built from the engine's primitives. The levels take their camera rig, cameras,
character, pet, light and shooting sensor from Sprout_1, so run this again after changing those.
Usage: make_item_templates.py [assets-dir]"""
import copy
import json
import os
import re
import sys

ASSETS = sys.argv[1] if len(sys.argv) > 1 else "assets"
RES = os.path.join(ASSETS, "resources")
ITEMS = "Runner/Items/"
MAT = "Runner/Items/Materials/"
ANIM = "Runner/Items/Anim/"
RUNNER_MAT = "Runner/Materials/"
SECTIONS = "Runner/Sections/"
GENERATED = "Written by tools/runner/make_item_templates.py."

# ----------------------------------------------------------------------------------------------
# Building blocks


def part(name, primitive, pos, scale, material, rot=None, children=None, **extra):
    obj = {"name": name, "position": pos, "scale": scale,
           "components": [{"type": "MeshFilter", "primitive": primitive},
                          {"type": "MeshRenderer", "materials": [material if "/" in material else MAT + material]}]}
    if rot:
        obj["rotation"] = rot
    if children:
        obj["children"] = children
    obj.update(extra)
    return obj


def node(name, pos=None, children=None, rot=None, components=None, **extra):
    obj = {"name": name}
    if pos:
        obj["position"] = pos
    if rot:
        obj["rotation"] = rot
    if components:
        obj["components"] = components
    if children:
        obj["children"] = children
    obj.update(extra)
    return obj


def box_trigger(center, size):
    return {"type": "BoxCollider", "isTrigger": True, "center": center, "size": size}


def kinematic():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


def particles(name, pos, rot, main, emission, shape, color_end, size_end, **extra):
    obj = {"name": name, "position": pos, "rotation": rot,
           "components": [{"type": "ParticleSystem", "main": main, "emission": emission, "shape": shape,
                           "colorOverLifetime": {"enabled": True, "startColor": "#FFFFFF", "endColor": color_end},
                           "sizeOverLifetime": {"enabled": True, "startMultiplier": 1, "endMultiplier": size_end},
                           "useAutoRandomSeed": True},
                          {"type": "ParticleSystemRenderer", "materials": [RUNNER_MAT + "Water"]}]}
    obj.update(extra)
    return obj


def burst(name, pos, color, count=30, speed=4, active=False):
    """A one-off burst that plays when its object is shown."""
    return particles(
        name, pos, [-90, 0, 0],
        {"duration": 0.5, "looping": False, "playOnAwake": True, "startLifetime": {"constantMin": 0.5, "constantMax": 0.9},
         "startSpeed": {"constantMin": speed * 0.5, "constantMax": speed}, "startSize": {"constantMin": 0.15, "constantMax": 0.3},
         "startColor": color, "gravityModifier": 0.8, "simulationSpace": "World", "maxParticles": count},
        {"rateOverTime": 0, "bursts": [{"time": 0, "count": count, "cycles": 1, "interval": 0.01}]},
        {"shapeType": "Sphere", "radius": 0.3}, "#FFFFFF00", 0.4, active=active)


SEGMENTS = {  # seven-segment digits: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle
    "0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc", "7": "abc",
    "8": "abcdefg", "9": "abcdfg"}


def glyph(ch, x, material, h=0.5):
    """One character of a sign, drawn with thin boxes in the x-y plane, facing -z."""
    w, t = h * 0.55, h * 0.13
    bars = []
    if ch == "x":
        for i, angle in enumerate((45, -45)):
            bars.append(part("Cross%d" % i, "Box", [x, -h * 0.2, 0], [t, h * 0.7, t], material, rot=[0, 0, angle]))
        return bars
    places = {"a": ([x, h / 2, 0], [w, t, t]), "d": ([x, -h / 2, 0], [w, t, t]), "g": ([x, 0, 0], [w, t, t]),
              "b": ([x + w / 2, h / 4, 0], [t, h / 2, t]), "c": ([x + w / 2, -h / 4, 0], [t, h / 2, t]),
              "f": ([x - w / 2, h / 4, 0], [t, h / 2, t]), "e": ([x - w / 2, -h / 4, 0], [t, h / 2, t])}
    for seg in SEGMENTS[ch]:
        pos, scale = places[seg]
        bars.append(part("Seg" + seg, "Box", pos, scale, material))
    return bars


def sign(name, text, pos, board="SignBoard", ink="SignInk", h=0.5, active=True, rot=None):
    """A board showing `text` ("x2", "x11") in block letters."""
    step = h * 0.85
    start = -(len(text) - 1) * step / 2
    glyphs = []
    for i, ch in enumerate(text):
        glyphs.append(node("G%d" % i, [0, 0, -0.06], glyph(ch, start + i * step, ink, h)))
    width = len(text) * step + h * 0.4
    obj = node(name, pos, [part("Board", "Box", [0, 0, 0], [width, h * 1.6, 0.08], board)] + glyphs, rot=rot)
    if not active:
        obj["active"] = False
    return obj


def controller(name, parameters, states, transitions, default=None, comment=""):
    data = {"type": "AnimatorController", "parameters": parameters, "states": states, "transitions": transitions}
    if default:
        data["defaultState"] = default
    write(ANIM + name, data, comment)
    return ANIM + name


def curve(path, prop, keys, component=None, interpolation="smooth"):
    c = {"path": path, "property": prop, "interpolation": interpolation,
         "keys": [{"time": t, "value": v} for t, v in keys]}
    if component:
        c["component"] = component
    return c


def trigger_state(to, trigger, to_self=False):
    t = {"from": "AnyState", "to": to, "conditions": [{"trigger": trigger}]}
    if to_self:
        t["toSelf"] = True
    return t


def write(path, data, comment):
    full = os.path.join(RES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        out.write("// " + comment + " " + GENERATED + "\n" + json.dumps(data, indent=1) + "\n")


def template(path, obj, comment):
    write(path, {"object": obj}, comment)
    return path


# ----------------------------------------------------------------------------------------------
# Materials

COLOURS = {
    "Bark": "#8A5A36", "Wood": "#B7814E", "WoodDark": "#7A4E2C", "Foliage": "#4FA83D", "FoliageDry": "#A89A4A",
    "Bloom": "#F25C9A", "BloomCore": "#FFD84A", "Stem": "#3E8F34", "Stone": "#9AA0A6", "StoneDark": "#6E747A",
    "Oil": "#1E1B24", "OilClean": "#7FD0FF", "Bubble": "#FFFFFF", "Smile": "#2B2B2B", "Fence": "#F4EEE2",
    "Door": "#E0523F", "DoorFrame": "#5E6C7A", "MushroomCap": "#E23B3B", "MushroomDot": "#FFF6E8",
    "MushroomStem": "#F1E6D2", "Lance": "#C9CED6", "Spring": "#B8BEC6", "Pad": "#FFB43B", "PadRim": "#E2762B",
    "Platform": "#FFFFFF", "River": "#3FA7E8", "Brick": "#D9734A", "BrickLight": "#E89868", "Ember": "#5A2E1E",
    "SignBoard": "#2F3A4A", "SignInk": "#FFE45C", "Ramp": "#FFCF4A", "RampStripe": "#E2762B", "Spike": "#6B5B73",
    "Track": "#E9DFC8", "Curb": "#C7B58F", "Grass": "#77C25A", "Gold": "#FFC93C", "Cage": "#55606B",
    "WheelBlue": "#3C7DD9", "Steam": "#FFFFFF",
}


def materials():
    for name, colour in COLOURS.items():
        write(MAT + name, {"type": "Material", "name": name, "shader": "Standard", "colors": {"_Color": colour}},
              "A plain colour.")
    # A lance's texture repeats with its length.
    write(MAT + "LanceStripes", {"type": "Material", "name": "LanceStripes", "shader": "Standard",
                                 "colors": {"_Color": "#FFFFFF"},
                                 "textures": {"_MainTex": "Runner/Items/Textures/Stripes"}}, "Striped lance.")
    write("Runner/Items/Textures/Stripes", {"type": "Texture", "checker": {"width": 16, "height": 16, "cells": 2,
                                                                           "colorA": "#F4F4F4", "colorB": "#E0523F"}},
          "Stripes of a lance.")


# ----------------------------------------------------------------------------------------------
# Watering targets. Each root: tag "Shooting", a kinematic body and a trigger the bullets enter.


def target_root(name, cls, fields, size, center, children, extra_components=()):
    comps = [kinematic(), box_trigger(center, size), dict({"type": cls}, **fields)] + list(extra_components)
    return {"name": name, "tag": "Shooting", "components": comps, "children": children}


def extra_water_tree():
    crown = [part("Crown", "Sphere", [0, 2.3, 0], [1.6, 1.3, 1.6], "Foliage"),
             part("CrownTop", "Sphere", [0.2, 2.9, 0.1], [1.0, 0.9, 1.0], "Foliage"),
             part("Apple1", "Sphere", [0.55, 2.2, -0.6], [0.2, 0.2, 0.2], "Door"),
             part("Apple2", "Sphere", [-0.5, 2.6, -0.55], [0.2, 0.2, 0.2], "Door")]
    obj = target_root("ExtraWaterTree", "Drizzle::ExtraWaterTree", {"HP": 4, "objColorChange": "Top/Crown"},
                      [1.6, 3, 1.2], [0, 1.5, 0], [
                          part("Trunk", "Cylinder", [0, 0.8, 0], [0.35, 0.8, 0.35], "Bark"),
                          node("Top", None, crown),
                          part("Shadow", "Cylinder", [0, 0.012, 0], [1.6, 0.005, 1.6], RUNNER_MAT + "Aim")])
    return template(ITEMS + "ExtraWaterTree", obj, "A thirsty apple tree; watered, its crown flashes.")


def attack_plant():
    anim = controller("AttackPlant", [{"name": "active", "type": "trigger"}], [
        {"name": "Droop", "clip": {"length": 0.1, "curves": [
            curve("Plant", "Transform.localScale", [(0, [0.7, 0.45, 0.7])]),
            curve("Plant", "Transform.localEulerAngles", [(0, [25, 0, 0])])]}},
        {"name": "Perk", "clip": {"length": 0.6, "curves": [
            curve("Plant", "Transform.localScale", [(0, [0.7, 0.45, 0.7]), (0.35, [1.2, 1.35, 1.2]), (0.6, [1, 1, 1])]),
            curve("Plant", "Transform.localEulerAngles", [(0, [25, 0, 0]), (0.6, [0, 0, 0])])]}},
    ], [trigger_state("Perk", "active")], "Droop", "A caged plant that perks up once it is watered.")
    plant = node("Plant", [0, 0.3, 0], [
        part("Stalk", "Cylinder", [0, 0.6, 0], [0.18, 0.6, 0.18], "Stem"),
        part("Head", "Sphere", [0, 1.35, 0], [0.8, 0.6, 0.8], "Bloom"),
        part("Jaw", "Sphere", [0, 1.3, -0.3], [0.6, 0.25, 0.3], "MushroomDot"),
        part("LeafL", "Sphere", [-0.35, 0.5, 0], [0.5, 0.12, 0.25], "Foliage", rot=[0, 0, 25]),
        part("LeafR", "Sphere", [0.35, 0.6, 0], [0.5, 0.12, 0.25], "Foliage", rot=[0, 0, -25])])
    bars = [part("Bar%d" % i, "Cylinder", [x, 1.1, z], [0.06, 1.1, 0.06], "Cage")
            for i, (x, z) in enumerate([(-0.7, -0.7), (0, -0.7), (0.7, -0.7), (-0.7, 0.7), (0.7, 0.7),
                                        (-0.7, 0), (0.7, 0)])]
    obj = target_root("AttackPlant", "Drizzle::AttackPlant",
                      {"HP": 5, "objBox": "Cage", "objCollider": "Blocker", "animCam": ".", "objColorChange": "Plant/Head"},
                      [1.6, 2.4, 1.6], [0, 1.2, 0], [
                          part("Pot", "Cylinder", [0, 0.15, 0], [1.0, 0.15, 1.0], "Brick"),
                          plant,
                          node("Cage", None, bars + [part("Roof", "Box", [0, 2.2, 0], [1.5, 0.08, 1.5], "Cage")]),
                          # Running into the closed cage costs water.
                          node("Blocker", None, None, tag="Obstacles",
                               components=[box_trigger([0, 1, 0], [1.5, 2, 1.5])]),
                      ], [{"type": "Animator", "controller": anim}, {"type": "Drizzle::FenceObstacleItem", "losingHP": 2.5}])
    return template(ITEMS + "AttackPlant", obj, "A hungry plant in a cage: watered, the cage opens and it perks up.")


def fire():
    flames = particles(
        "Flames", [0, 0.3, 0], [-90, 0, 0],
        {"duration": 1, "looping": True, "playOnAwake": True, "startLifetime": {"constantMin": 0.5, "constantMax": 0.9},
         "startSpeed": {"constantMin": 1.2, "constantMax": 2.2}, "startSize": {"constantMin": 0.6, "constantMax": 2.25},
         "startColor": "#FF8A2A", "gravityModifier": -0.2, "simulationSpace": "World", "maxParticles": 160},
        {"rateOverTime": 60}, {"shapeType": "Cone", "angle": 12, "radius": 0.45}, "#FF3A1A00", 0.3)
    sparks = particles(
        "Sparks", [0, 0.5, 0], [-90, 0, 0],
        {"duration": 1, "looping": True, "playOnAwake": True, "startLifetime": {"constant": 0.8},
         "startSpeed": {"constantMin": 2, "constantMax": 3.5}, "startSize": {"constantMin": 0.05, "constantMax": 0.4},
         "startColor": "#FFE36A", "gravityModifier": -0.1, "simulationSpace": "World", "maxParticles": 40},
        {"rateOverTime": 14}, {"shapeType": "Cone", "angle": 20, "radius": 0.3}, "#FFE36A00", 0.2)
    steam = particles(
        "Steam", [0, 0.4, 0], [-90, 0, 0],
        {"duration": 1.2, "looping": False, "playOnAwake": False, "startLifetime": {"constantMin": 1.0, "constantMax": 1.6},
         "startSpeed": {"constantMin": 1.0, "constantMax": 2.0}, "startSize": {"constantMin": 0.6, "constantMax": 1.1},
         "startColor": "#F2F6FAD0", "gravityModifier": -0.15, "simulationSpace": "World", "maxParticles": 80},
        {"rateOverTime": 30}, {"shapeType": "Cone", "angle": 25, "radius": 0.5}, "#FFFFFF00", 1.8)
    logs = [part("Log%d" % i, "Cylinder", [0, 0.15, 0], [0.22, 0.6, 0.22], "WoodDark", rot=[90, a, 0])
            for i, a in enumerate((0, 60, 120))]
    obj = target_root("Fire", "Drizzle::FireItem",
                      {"HP": 6, "fireFXs": ["Flames", "Sparks"], "deadZone": "DeadZone", "steamFX": "Steam"},
                      [1.6, 2.2, 1.4], [0, 1.1, 0], logs + [
                          part("Embers", "Cylinder", [0, 0.03, 0], [1.1, 0.03, 1.1], "Ember"),
                          flames, sparks, steam,
                          # Running into the fire kills while it burns.
                          node("DeadZone", None, None, layer="ActiveZone",
                               components=[box_trigger([0, 0.8, 0], [1.1, 1.6, 1.0])])])
    return template(ITEMS + "Fire", obj, "A campfire across the lane: it shrinks with each hit and goes out in steam.")


def grow_tree():
    # The river is deadly where the trunk does not yet cover it: the trigger that stands for it
    # moves ahead of the growing trunk and goes once the bridge is complete.
    length = 6
    obj = target_root("GrowTree", "Drizzle::GrowTree",
                      {"HP": 5, "tfTree": "Grow/Trunk", "objDisable": "Danger", "objGrow": "Grow", "treeLength": length},
                      [1.6, 2.4, 1.2], [0, 1.2, -0.6], [
                          part("River", "Box", [0, -0.08, length / 2 + 0.5], [5.2, 0.1, length], "River"),
                          part("BankNear", "Box", [0, -0.05, 0.45], [5.2, 0.12, 0.3], "Stone"),
                          part("BankFar", "Box", [0, -0.05, length + 0.55], [5.2, 0.12, 0.3], "Stone"),
                          part("Stump", "Cylinder", [0, 0.3, -0.4], [0.7, 0.3, 0.7], "Bark"),
                          part("Sprout", "Sphere", [0, 0.75, -0.4], [0.6, 0.5, 0.6], "Foliage"),
                          node("Grow", [0, 0, 0.5], [
                              part("Trunk", "Cylinder", [0, 0.05, length / 2], [1.0, length / 2, 0.35], "Bark",
                                   rot=[90, 0, 0]),
                              part("Deck", "Box", [0, 0.12, length / 2], [1.4, 0.06, length], "Wood")] +
                               branch_tubes()),
                          node("BranchRings", None, branch_rings()),
                          node("Danger", [0, 0, 0.5], None, layer="DeathZone",
                               components=[box_trigger([0, 0.6, length / 2], [5.2, 1.2, length])])])
    return template(ITEMS + "GrowTree", obj, "A stump by a river that grows into a bridge while it is watered.")


# Two branches rise from the grown trunk, tubes through ring markers. The tubes live under "Grow", so
# they grow with the bridge; their markers stay outside it, so the tubes are laid out full length
# whenever DrawTree runs (an animation event as the tube first plays).
BRANCHES = ((1, 2.3), (-1, 4.4))  # side, distance along the trunk from "Grow"


def branch_rings():
    rings = []
    for b, (side, along) in enumerate(BRANCHES):
        steps = ((0.42, 0.1, 0.0, 0.12), (0.7, 0.5, 0.1, 0.1), (0.9, 0.95, 0.15, 0.075), (0.98, 1.35, 0.2, 0.05))
        markers = []
        for r, (x, y, dz, half) in enumerate(steps):
            corners = [[-half, 0, -half], [half, 0, -half], [half, 0, half], [-half, 0, half]]
            markers.append(node("Ring%d" % r, [side * x, y, 0.5 + along + dz],
                                [node("P%d" % i, c) for i, c in enumerate(corners)],
                                components=[{"type": "LineGenerator", "childPoints": [
                                    "BranchRings/Branch%d/Ring%d/P%d" % (b, r, i) for i in range(4)]}]))
        rings.append(node("Branch%d" % b, None, markers))
    return rings


def branch_tubes():
    draw = controller("DrawTree", [], [{"name": "Draw", "clip": {"length": 0.1, "events": [
        {"time": 0, "function": "DrawTree"}]}}], [], "Draw", "Draws a tree's tube once, as it first plays.")
    tubes = []
    for b, (side, along) in enumerate(BRANCHES):
        tubes.append(node("Branch%d" % b, None, [
            part("Leaves", "Sphere", [side * 1.0, 1.55, along + 0.2], [0.7, 0.55, 0.7], "Foliage")],
            components=[{"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": [MAT + "Bark"]},
                        {"type": "TreeGenerator", "tfLines": "BranchRings/Branch%d" % b},
                        {"type": "Animator", "controller": draw}]))
    return tubes


def spring_tree():
    coil = [part("Coil%d" % i, "Cylinder", [0, 0.12 + i * 0.18, 0], [0.9, 0.03, 0.9], "Spring") for i in range(5)]
    obj = target_root("SpringTree", "Drizzle::SpringBounceTree",
                      {"HP": 4, "boucingForce": 100, "triggerCollider": "Launch", "triggerActive": "Closed",
                       "objTrigger": "Hint", "springBoucing": "Spring", "objColorChange": "Spring/Pad"},
                      [1.6, 2.0, 1.4], [0, 1.0, -0.8], [
                          node("Spring", [0, 0, 0], coil + [part("Pad", "Cylinder", [0, 1.0, 0], [1.3, 0.08, 1.3], "Pad")],
                               scale=[0.05, 0.05, 0.05]),
                          part("Roots", "Cylinder", [0, 0.04, 0], [1.6, 0.04, 1.6], "Bark"),
                          part("Closed", "Sphere", [0, 0.25, 0], [1.3, 0.4, 1.3], "FoliageDry"),
                          node("Hint", [0, 2.4, 0], [
                              part("Board", "Box", [0, 0, 0], [0.8, 0.8, 0.08], "Foliage"),
                              part("Up", "Box", [0, 0.05, -0.06], [0.12, 0.45, 0.04], "Bubble"),
                              part("TipL", "Box", [-0.1, 0.22, -0.06], [0.12, 0.25, 0.04], "Bubble", rot=[0, 0, -40]),
                              part("TipR", "Box", [0.1, 0.22, -0.06], [0.12, 0.25, 0.04], "Bubble", rot=[0, 0, 40])]),
                          # Shown when finished: the character bounces off it.
                          node("Launch", None, None, layer="Boucing", active=False,
                               components=[box_trigger([0, 0.6, 0], [1.4, 1.2, 1.0])])])
    return template(ITEMS + "SpringTree", obj, "A spring tree: its spring grows with each hit; finished, it throws the character up.")


def water_wheel():
    spin = controller("WaterWheel", [], [
        {"name": "Spin", "clip": {"length": 2, "loop": True, "curves": [
            curve("Rotor", "Transform.localEulerAngles", [(0, [180, 0, 0]), (2, [540, 0, 0])], interpolation="linear")]}}],
        [], "Spin", "A water wheel that keeps turning once it is running.")
    paddles = [part("Paddle%d" % i, "Box", [0, 0, 0], [0.5, 0.1, 2.4], "Wood", rot=[a, 0, 0]) for i, a in enumerate((0, 45, 90, 135))]
    obj = target_root("WaterWheel", "Drizzle::WaterWheelItem",
                      {"HP": 4, "bonusMoney": 30, "tfRotate": "Rotor", "animWheel": ".", "objColorChange": "Rotor/Hub"},
                      [1.6, 2.8, 1.4], [0, 1.4, 0], [
                          node("Rotor", [0, 1.5, 0], paddles + [
                              part("Rim", "Cylinder", [0, 0, 0], [2.2, 0.12, 2.2], "WheelBlue", rot=[0, 0, 90]),
                              part("Hub", "Cylinder", [0, 0, 0], [0.6, 0.35, 0.6], "Gold", rot=[0, 0, 90])]),
                          part("PostL", "Box", [-0.55, 0.8, 0], [0.15, 1.6, 0.3], "WoodDark"),
                          part("PostR", "Box", [0.55, 0.8, 0], [0.15, 1.6, 0.3], "WoodDark"),
                          part("Trough", "Box", [0, 0.12, 0], [1.6, 0.24, 2.6], "Stone")],
                      [{"type": "Animator", "controller": spin, "enabled": False}])
    return template(ITEMS + "WaterWheel", obj, "A water wheel that turns a step with each hit and pays 30 when it runs.")


def oil():
    done = controller("OilDone", [{"name": "done", "type": "trigger"}], [
        {"name": "Wobble", "clip": {"length": 0.8, "loop": True, "curves": [
            curve("Blob", "Transform.localScale", [(0, [1.2, 0.6, 1.2]), (0.4, [1.0, 0.75, 1.0]), (0.8, [1.2, 0.6, 1.2])])]}},
        {"name": "Clean", "clip": {"length": 0.5, "curves": [
            curve("Blob", "Transform.localScale", [(0, [1.2, 0.6, 1.2]), (0.25, [1.5, 0.9, 1.5]), (0.5, [1.1, 0.8, 1.1])])]}},
    ], [trigger_state("Clean", "done")], "Wobble", "The oil blob wobbles while it patrols and puffs up when clean.")
    bubble = instance("UI/Widgets/Emoji", "Emoji", [0, 1.7, 0])
    moving = node("Moving", [0, 0, 0], [
        node("Blob", [0, 0, 0], [part("Body", "Sphere", [0, 0.5, 0], [1, 1, 1], "Oil")], scale=[1.2, 0.6, 1.2]),
        bubble], components=[box_trigger([0, 0.6, 0], [1.4, 1.2, 1.2])])
    item = {"type": "Drizzle::OilItem", "HP": 5, "bonusMoney": 20, "TimeMove": 2, "emoji": "Moving/Emoji",
            "matComplete": MAT + "OilClean", "rend": "Moving/Blob/Body", "animDone": "Moving",
            "tfPos1": "Left", "tfPos2": "Right", "tfMoving": "Moving", "objColorChange": "Moving/Blob/Body"}
    # The item rides on the blob: its trigger takes the bullets and the shooting sensor finds it there.
    obj = {"name": "Oil", "children": [node("Left", [-1.6, 0, 0]), node("Right", [1.6, 0, 0]),
                                       dict(moving, tag="Shooting",
                                            components=moving["components"] + [
                                                kinematic(), {"type": "Animator", "controller": done}, item])]}
    return template(ITEMS + "Oil", obj, "An oil blob patrolling the track; washed clean it stops and its mood bubble pops up.")


def wall():
    bricks = []
    for row in range(3):
        for col in range(5):
            x = -2.0 + col * 1.0 + (0.5 if row % 2 else 0)
            if x > 2.1:
                continue
            bricks.append(part("Brick%d_%d" % (row, col), "Box", [x, 0.45 + row * 0.9, 0], [0.95, 0.85, 0.7],
                               "Brick" if (row + col) % 2 else "BrickLight",
                               components=[{"type": "MeshFilter", "primitive": "Box"},
                                           {"type": "MeshRenderer", "materials": [MAT + ("Brick" if (row + col) % 2 else "BrickLight")]},
                                           {"type": "BoxCollider"}]))
    obj = target_root("Wall", "Drizzle::WallOfCubes",
                      {"HP": 6, "listBrick": ["Bricks/" + b["name"] for b in bricks], "body": ".", "objTrigger": "Stop"},
                      [4.8, 2.8, 1.0], [0, 1.4, 0], [
                          node("Bricks", None, bricks),
                          # Reaching the wall standing kills.
                          node("Stop", None, None, layer="ActiveZone", components=[box_trigger([0, 1.2, -0.3], [4.8, 2.4, 0.6])])])
    return template(ITEMS + "Wall", obj, "A brick wall across the track that bursts into its cubes once washed.")


# ----------------------------------------------------------------------------------------------
# Obstacles, pickups, pads


def obstacle_root(name, cls, cost, fields, trigger_center, trigger_size, children, extra=()):
    own = [box_trigger(trigger_center, trigger_size)] if trigger_size else []
    return {"name": name, "tag": "Obstacles",
            "components": [kinematic()] + own + [dict({"type": cls, "losingHP": cost}, **fields)] + list(extra),
            "children": children}


def fence():
    pickets = [part("Picket%d" % i, "Box", [-0.8 + i * 0.4, 0.45, 0], [0.16, 0.9, 0.08], "Fence") for i in range(5)]
    obj = obstacle_root("Fence", "Drizzle::FenceObstacleItem", 2.5, {}, [0, 0.5, 0], [1.8, 1.0, 0.4], pickets + [
        part("RailTop", "Box", [0, 0.7, 0.06], [1.8, 0.1, 0.05], "Fence"),
        part("RailLow", "Box", [0, 0.3, 0.06], [1.8, 0.1, 0.05], "Fence")])
    return template(ITEMS + "Fence", obj, "A white picket fence: running through it costs 2.5 water.")


def doors():
    anim = controller("Doors", [{"name": "action", "type": "trigger"}], [
        {"name": "Closed"},
        {"name": "Open", "clip": {"length": 1.2, "curves": [
            curve("LeafL", "Transform.localPosition", [(0, [-0.65, 1.1, 0]), (1.2, [-1.9, 1.1, 0])]),
            curve("LeafR", "Transform.localPosition", [(0, [0.65, 1.1, 0]), (1.2, [1.9, 1.1, 0])])]}},
    ], [trigger_state("Open", "action")], "Closed", "Sliding doors that open when the run starts.")
    leaf = lambda n, x: part(n, "Box", [x, 1.1, 0], [1.3, 2.2, 0.15], "Door", children=[
        part("Window", "Box", [0, 0.25, -0.6], [0.5, 0.3, 0.1], "OilClean")])
    obj = obstacle_root("Doors", "Drizzle::DoorAutoItem", 5, {"animDoors": ["."]}, None, None, [
        part("FrameL", "Box", [-2.6, 1.3, 0], [0.2, 2.6, 0.3], "DoorFrame"),
        part("FrameR", "Box", [2.6, 1.3, 0], [0.2, 2.6, 0.3], "DoorFrame"),
        part("Lintel", "Box", [0, 2.55, 0], [5.4, 0.2, 0.3], "DoorFrame"),
        leaf("LeafL", -0.65), leaf("LeafR", 0.65),
        # The leaves' edges as they stand open cost water too.
        node("EdgeL", [-1.6, 0, 0], None, tag="Obstacles", components=[box_trigger([0, 1.1, 0], [0.6, 2.2, 0.3])]),
        node("EdgeR", [1.6, 0, 0], None, tag="Obstacles", components=[box_trigger([0, 1.1, 0], [0.6, 2.2, 0.3])])],
        [{"type": "Animator", "controller": anim}])
    return template(ITEMS + "Doors", obj, "Automatic doors across the track that open when the run starts; "
                                          "brushing a leaf costs 5 water.")


def rotating_log():
    obj = obstacle_root("RotatingLog", "Drizzle::RotateWoodItem", 5, {"tfDisplay": "Spin", "roateSpeed": 70},
                        [0, 0.6, 0], [0.5, 1.2, 0.5], [
                            part("Post", "Cylinder", [0, 0.45, 0], [0.3, 0.45, 0.3], "WoodDark"),
                            node("Spin", [0, 0.7, 0], [
                                part("Log", "Cylinder", [0, 0, 0], [0.35, 1.9, 0.35], "Bark", rot=[0, 0, 90],
                                     tag="Obstacles", components=[
                                         {"type": "MeshFilter", "primitive": "Cylinder"},
                                         {"type": "MeshRenderer", "materials": [MAT + "Bark"]},
                                         {"type": "CapsuleCollider", "isTrigger": True, "radius": 0.5, "height": 2}]),
                                part("RingL", "Cylinder", [-1.4, 0, 0], [0.4, 0.05, 0.4], "Wood", rot=[0, 0, 90]),
                                part("RingR", "Cylinder", [1.4, 0, 0], [0.4, 0.05, 0.4], "Wood", rot=[0, 0, 90])])])
    return template(ITEMS + "RotatingLog", obj, "A log turning on a post while the run is on; touching it costs 5 water.")


def mushroom():
    anim = controller("Mushroom", [{"name": "show", "type": "trigger"}], [
        {"name": "Hidden", "clip": {"length": 0.1, "curves": [curve("Cap", "Transform.localScale", [(0, [1, 0.35, 1])])]}},
        {"name": "Show", "clip": {"length": 0.5, "curves": [
            curve("Cap", "Transform.localScale", [(0, [1, 0.35, 1]), (0.25, [1.5, 1.4, 1.5]), (0.5, [1.2, 1.1, 1.2])])]}},
    ], [trigger_state("Show", "show")], "Hidden", "A mushroom that pops up when touched.")
    cap = node("Cap", [0, 0, 0], [
        part("Stem", "Cylinder", [0, 0.3, 0], [0.35, 0.3, 0.35], "MushroomStem"),
        part("Top", "Sphere", [0, 0.65, 0], [1.0, 0.55, 1.0], "MushroomCap"),
        part("Dot1", "Sphere", [0.25, 0.82, -0.2], [0.18, 0.1, 0.18], "MushroomDot"),
        part("Dot2", "Sphere", [-0.28, 0.78, 0.1], [0.15, 0.1, 0.15], "MushroomDot")])
    obj = obstacle_root("Mushroom", "Drizzle::MushroomItem", 2.5, {"animMushroom": "."}, [0, 0.5, 0], [0.9, 1.0, 0.9],
                        [cap], [{"type": "Animator", "controller": anim}])
    return template(ITEMS + "Mushroom", obj, "A red mushroom that pops up when run into; it costs 2.5 water.")


def lance():
    # The texture repeats with the shaft's length, its local z scale.
    obj = {"name": "Lance", "children": [
        node("Pole", [0, 1.9, 0], [
            part("Shaft", "Box", [0, 0, 0], [0.14, 0.14, 4.6], "LanceStripes", rot=[0, 90, 0],
                 components=[{"type": "MeshFilter", "primitive": "Box"},
                             {"type": "MeshRenderer", "materials": [MAT + "LanceStripes"]},
                             {"type": "Drizzle::LanceItem"}, box_trigger([0, 0, 0], [3, 3, 1])]),
            part("TipL", "Cone", [-2.45, 0, 0], [0.25, 0.4, 0.25], "Lance", rot=[0, 0, 90]),
            part("TipR", "Cone", [2.45, 0, 0], [0.25, 0.4, 0.25], "Lance", rot=[0, 0, -90])]),
        part("StandL", "Box", [-2.65, 0.95, 0], [0.15, 1.9, 0.15], "DoorFrame"),
        part("StandR", "Box", [2.65, 0.95, 0], [0.15, 1.9, 0.15], "DoorFrame")]}
    return template(ITEMS + "Lance", obj, "A striped lance across the track above head height.")


def bonus_pad():
    signs = [sign("Sign%d" % n, "x%d" % (n + 2), [0, 1.2, 1.2], active=False, rot=[0, 0, 0]) for n in range(5)]
    obj = {"name": "BonusPad", "layer": "Boucing", "components": [
        kinematic(), box_trigger([0, 0.4, 0], [2.0, 0.8, 1.6]),
        {"type": "Drizzle::BonusItem", "BonusNumber": 2, "bonusList": ["Signs/Sign%d" % n for n in range(5)],
         "tfStartPoint": "Start", "tfEndPoint": "End", "objExplode": "Burst"}], "children": [
        part("Rim", "Cylinder", [0, 0.05, 0], [2.0, 0.05, 2.0], "PadRim"),
        part("Top", "Cylinder", [0, 0.1, 0], [1.6, 0.05, 1.6], "Pad"),
        part("ArrowA", "Box", [0, 0.14, 0.1], [0.2, 0.02, 0.9], "Bubble"),
        part("ArrowB", "Box", [-0.2, 0.14, 0.45], [0.2, 0.02, 0.5], "Bubble", rot=[0, 40, 0]),
        part("ArrowC", "Box", [0.2, 0.14, 0.45], [0.2, 0.02, 0.5], "Bubble", rot=[0, -40, 0]),
        node("Signs", None, signs),
        node("Start", [0, 0, 0.5]), node("End", [0, 0, 12]),
        burst("Burst", [0, 1.2, 1.2], "#FFD84A", 40, 6)]}
    return template(ITEMS + "BonusPad", obj, "A bonus pad with its multiplier sign: it throws the character "
                                              "into a long scripted jump and multiplies the money.")


def spikes():
    cones = [part("Spike%d" % i, "Cone", [-0.6 + (i % 3) * 0.6, 0.3, -0.4 + (i // 3) * 0.8], [0.4, 0.6, 0.4], "Spike")
             for i in range(6)]
    obj = {"name": "Spikes", "layer": "DeathZone", "components": [box_trigger([0, 0.5, 0], [1.7, 1.0, 1.6])],
           "children": [part("Base", "Box", [0, 0.03, 0], [1.8, 0.06, 1.8], "StoneDark")] + cones}
    return template(ITEMS + "Spikes", obj, "A bed of thorns: deadly to run into.")


def coin():
    obj = {"name": "Coin", "components": [
        {"type": "CircleCollider2D", "isTrigger": True, "radius": 0.4},
        {"type": "Drizzle::CoinItem3D", "objEffect": "Sparkle", "objDisplay": "Disc"}], "children": [
        part("Disc", "Cylinder", [0, 0, 0], [0.6, 0.05, 0.6], "Gold", rot=[90, 0, 0]),
        burst("Sparkle", [0, 0, 0], "#FFE36A", 16, 3)]}
    return template(ITEMS + "Coin", obj, "A gold coin for 2D triggers.")


def health_bar():
    # A gauge on a post beside a target: the bar stands out of the post by the health left and sinks
    # into it (the post hides what is below its top) as the health goes; it pops up on "show".
    anim = controller("HealthBar", [{"name": "show", "type": "bool", "default": False}], [
        {"name": "Hidden", "clip": {"length": 0.1, "curves": [curve("", "Transform.localScale", [(0, [0, 0, 0])])]}},
        {"name": "Shown", "clip": {"length": 0.25, "curves": [
            curve("", "Transform.localScale", [(0, [0, 0, 0]), (0.25, [1, 1, 1])])]}},
        {"name": "Going", "clip": {"length": 0.25, "curves": [
            curve("", "Transform.localScale", [(0, [1, 1, 1]), (0.25, [0, 0, 0])])]}},
    ], [{"from": "Hidden", "to": "Shown", "conditions": [{"bool": "show", "value": True}]},
        {"from": "Going", "to": "Shown", "conditions": [{"bool": "show", "value": True}]},
        {"from": "Shown", "to": "Going", "conditions": [{"bool": "show", "value": False}]}],
        "Hidden", "A health gauge pops up and goes.")
    fill = node("Fill", [1.2, 0, 0], [node("Bar", [-0.6, 0, 0], scale=[0.3, 0.3, 1], components=[
        {"type": "SpriteRenderer", "sprite": "UI/Sprites/Pill", "color": "#4FB4FF"}])])
    obj = {"name": "HealthBar", "components": [
        {"type": "Animator", "controller": anim},
        {"type": "Drizzle::HealthBar", "mask": "Gauge/Fill", "maxDistance": 1.2, "animator": ".",
         "bar": "Gauge/Fill/Bar", "fullColor": "#4FB4FF", "emptyColor": "#E0523F"}],
        "children": [part("Post", "Box", [0, 0.7, 0], [0.46, 1.4, 0.46], "DoorFrame"),
                     part("Tube", "Box", [0, 2.0, 0.06], [0.42, 1.2, 0.04], "SignBoard"),
                     node("Gauge", [0, 1.4, 0], [fill], rot=[0, 0, 90])]}
    return template(ITEMS + "HealthBar", obj, "A health gauge for a target (Drizzle::TargetHealthBar drives it).")


# ----------------------------------------------------------------------------------------------
# End of level


# A full tank's flight (a 4.2 unit-per-second launch at the runner's mass of 10, 15 units a second
# forward) lands about 12.8 units after the ramp; a fifth of the tank more reaches one platform more.
PLATFORMS_START, PLATFORM_LENGTH, LAST_PLATFORM_LENGTH = 4.5, 2.5, 5.5
BONUS_END_LENGTH = PLATFORMS_START + 4 * PLATFORM_LENGTH + LAST_PLATFORM_LENGTH
PLATFORM_COLOURS = ["#7ED957", "#4FB4FF", "#FFB43B", "#F25C9A", "#B07CFF"]


def multiple_platform(path, mul, length):
    obj = {"name": "Platform", "components": [
        kinematic(),
        {"type": "Drizzle::MultipleItem", "ID": mul - 2, "platformRender": ["Slab"], "objExplode": "Burst",
         "tfPlatform": [], "colorList": PLATFORM_COLOURS}], "children": [
        part("Slab", "Box", [0, -0.15, length / 2], [5.6, 0.3, length], "Platform",
             components=[{"type": "MeshFilter", "primitive": "Box"},
                         {"type": "MeshRenderer", "materials": [MAT + "Platform"]}, {"type": "BoxCollider"}]),
        # Painted flat on the slab, readable from behind: standing signs this close would wall off the view.
        sign("Sign", "x%d" % mul, [0, 0.05, min(length / 2, 1.25)], h=0.8, rot=[90, 0, 0]),
        # Low over the slab, so the flight passes over the platforms short of where it comes down.
        node("Zone", None, None, layer="Multiple", components=[box_trigger([0, 0.05, length / 2], [5.6, 0.1, length])]),
        burst("Burst", [0, 1.5, 1.0], "#FFFFFF", 40, 6)]}
    return template(path, obj, "A multiplier platform x%d of the bonus flight." % mul)


def end_flower():
    grow = controller("EndFlower", [{"name": "action", "type": "trigger"}], [
        {"name": "Bud"},
        {"name": "bigflower", "clip": {"length": 1, "curves": [
            # The stem grows up from the soil and carries the bloom on its top.
            curve("Stem", "Transform.localScale", [(0, [0.3, 0.6, 0.3]), (1, [0.45, 2.4, 0.45])], interpolation="linear"),
            curve("Stem", "Transform.localPosition", [(0, [0, 1.4, 0]), (1, [0, 3.2, 0])], interpolation="linear"),
            curve("Bloom", "Transform.localPosition", [(0, [0, 2.0, 0]), (1, [0, 5.6, 0])], interpolation="linear"),
            curve("Bloom", "Transform.localScale", [(0, [0.5, 0.5, 0.5]), (1, [2.6, 2.6, 2.6])], interpolation="linear")]}},
    ], [trigger_state("bigflower", "action")], "Bud", "The end flower: growth placed by the poured water.")
    pulse = controller("FlowerSign", [{"name": "action", "type": "trigger"}], [
        {"name": "Still"},
        {"name": "Pulse", "clip": {"length": 0.3, "curves": [
            curve("", "Transform.localScale", [(0, [1, 1, 1]), (0.15, [1.3, 1.3, 1.3]), (0.3, [1, 1, 1])])]}},
    ], [trigger_state("Pulse", "action", True)], "Still", "The multiplier sign pulses at each step.")
    petals = [part("Petal%d" % i, "Sphere", [0.42 * c, 0, 0.42 * s], [0.5, 0.14, 0.32], "Bloom", rot=[0, -a, 0])
              for i, (a, c, s) in enumerate([(a, __import__("math").cos(__import__("math").radians(a)),
                                               __import__("math").sin(__import__("math").radians(a)))
                                              for a in range(0, 360, 45)])]
    signs = [sign("x%d" % (k + 2), "x%d" % (k + 2), [0, 0, 0], h=0.6, active=False) for k in range(10)]
    obj = {"name": "EndFlower", "components": [
        box_trigger([0, 1, -3.5], [5, 2, 1]),
        {"type": "Drizzle::EndFlower", "flowerAnimator": "Flower", "mulAnimator": "Signs",
         "objMultiples": ["Signs/x%d" % (k + 2) for k in range(10)], "tfEndPosition": "EndPosition",
         "endCamera": "EndCamera"}], "children": [
        node("Flower", [0, 0, 0], [
            part("Pot", "Cylinder", [0, 0.4, 0], [1.8, 0.4, 1.8], "Brick"),
            part("Soil", "Cylinder", [0, 0.8, 0], [1.6, 0.02, 1.6], "Ember"),
            part("Stem", "Cylinder", [0, 1.4, 0], [0.3, 0.6, 0.3], "Stem"),
            node("Bloom", [0, 2.0, 0], petals + [part("Core", "Sphere", [0, 0.05, 0], [0.45, 0.25, 0.45], "BloomCore"),
                                                 part("LeafL", "Sphere", [-0.6, -0.5, 0], [0.6, 0.1, 0.3], "Foliage"),
                                                 part("LeafR", "Sphere", [0.6, -0.4, 0], [0.6, 0.1, 0.3], "Foliage")],
                 scale=[0.5, 0.5, 0.5])],
             components=[{"type": "Animator", "controller": grow}]),
        # Beside the pot, so the growing bloom stays in view.
        node("Signs", [-1.5, 2.0, -1.6], signs, components=[{"type": "Animator", "controller": pulse}]),
        node("EndPosition", [0, 0, -3.2]),
        node("EndCamera", [3.2, 3.6, -8.5], components=[
            {"type": "VirtualCamera", "priority": 0, "lookAt": "Flower", "lookAtOffset": [0, 2.2, 0], "fieldOfView": 55}])]}
    return template(ITEMS + "EndFlower", obj, "The end flower with ten multiplier signs, x2 to x11.")


def bonus_ramp():
    obj = {"name": "BonusRamp", "children": [
        part("Ramp", "Box", [0, 0.35, 0], [4.6, 0.12, 3.2], "Ramp", rot=[-12, 0, 0]),
        part("Stripe1", "Box", [-1.2, 0.43, 0], [0.4, 0.13, 3.0], "RampStripe", rot=[-12, 0, 0]),
        part("Stripe2", "Box", [1.2, 0.43, 0], [0.4, 0.13, 3.0], "RampStripe", rot=[-12, 0, 0]),
        node("Launch", None, None, layer="Bonus", components=[box_trigger([0, 1, 0.8], [5, 2, 1])])]}
    return template(ITEMS + "BonusRamp", obj, "The bonus ramp that starts the bonus flight.")


# ----------------------------------------------------------------------------------------------
# Sections: a stretch of track with its floor; the level lays them out one after another.

TRACK_WIDTH = 5.0


def floor(length, z0=0.0):
    # The first level's track materials, so every level reads the same.
    track, grass, curb = "Levels/Sprout/Track", "Levels/Sprout/Grass", "Levels/Sprout/Curb"
    return [part("Path", "Box", [0, -0.1, z0 + length / 2], [TRACK_WIDTH, 0.2, length], track,
                 components=[{"type": "MeshFilter", "primitive": "Box"},
                             {"type": "MeshRenderer", "materials": [track]}, {"type": "BoxCollider"}]),
            # The meadow's collider is on Scenery, which only the grass's rays meet.
            part("Meadow", "Box", [0, -0.3, z0 + length / 2], [40, 0.2, length], grass, layer="Scenery",
                 components=[{"type": "MeshFilter", "primitive": "Box"},
                             {"type": "MeshRenderer", "materials": [grass]}, {"type": "BoxCollider"}]),
            part("CurbLeft", "Box", [-2.65, 0, z0 + length / 2], [0.3, 0.3, length], curb),
            part("CurbRight", "Box", [2.65, 0, z0 + length / 2], [0.3, 0.3, length], curb)]


def meadow_grass(length):
    # Tufts over the meadows on both sides of the track, one point mesh for the whole level (one draw
    # call): rows of patches 5 units apart, the outer rows staggered.
    patches, z = [], -4.0
    while z < length:
        for x, radius, number in ((5.6, 2.7, 50), (10.8, 3.0, 50), (16.5, 3.5, 35)):
            for side in (-1, 1):
                patches.append({"Origin": [side * x, 5, z + (0 if x < 10 else 2.5)], "Radius": radius,
                                "Number": number})
        z += 5
    return node("Grass", components=[
        {"type": "MeshFilter"}, {"type": "MeshRenderer", "materials": ["Levels/Sprout/GrassTufts"]},
        {"type": "GrassDisperser", "filter": "Grass", "groundLayers": ["Scenery"], "grass": patches}])


def instance(path, name, pos, overrides=None):
    obj = {"template": path, "name": name, "position": pos}
    if overrides:
        obj["overrides"] = overrides
    return obj


def section(kind, length, items, comment, with_floor=True):
    obj = {"name": kind, "components": [{"type": "Drizzle::SectionItem", "Distance": length}],
           "children": (floor(length) if with_floor else []) + items}
    return template(SECTIONS + kind, obj, comment)


def sections():
    T = ITEMS
    section("Plain", 20, [], "A plain stretch of track.")
    section("Pickups", 20, [instance(T[:-6] + "Pickups/Water", "Water1", [0, 0, 5]),
                            instance(T[:-6] + "Pickups/Water", "Water2", [-1.5, 0, 12]),
                            instance(T[:-6] + "Pickups/Water", "Water3", [1.5, 0, 16])], "Three water pickups.")
    section("Trees", 20, [instance(T + "ExtraWaterTree", "Tree1", [0, 0, 8]),
                          instance(T + "ExtraWaterTree", "Tree2", [1.5, 0, 17])], "Two thirsty trees.")
    section("Fences", 20, [instance(T + "Fence", "FenceL", [-1.5, 0, 6]), instance(T + "Fence", "FenceR", [1.5, 0, 14]),
                           instance(T[:-6] + "Pickups/Water", "Water", [-1.5, 0, 14])], "Fences on either side.")
    section("Fire", 20, [instance(T + "Fire", "Fire", [0, 0, 14]),
                         instance(T[:-6] + "Pickups/Water", "Water", [0, 0, 3])], "A campfire in the middle of the lane.")
    section("Doors", 20, [instance(T + "Doors", "Doors", [0, 0, 10])], "Automatic doors.")
    section("Spikes", 20, [instance(T + "Spikes", "Spikes", [1.6, 0, 10]),
                           instance(T[:-6] + "Pickups/Water", "Water", [-1.2, 0, 6])], "Thorns on the right of the lane.")
    section("River", 20, [instance(T + "GrowTree", "Bridge", [0, 0, 6])], "A river to bridge with a growing tree.",
            with_floor=True)
    section("Spring", 20, [instance(T + "SpringTree", "Spring", [0, 0, 8]),
                           instance(T + "Fence", "Fence", [0, 0, 13.5])], "A spring tree to jump a fence.")
    section("Wheel", 20, [instance(T + "WaterWheel", "Wheel", [0, 0, 12]),
                          instance(T[:-6] + "Pickups/Water", "Water", [0, 0, 3])], "A water wheel that pays.")
    section("Logs", 20, [instance(T + "RotatingLog", "Log", [0, 0, 10]),
                         instance(T + "Mushroom", "MushroomL", [-1.6, 0, 16]),
                         instance(T + "Mushroom", "MushroomR", [1.6, 0, 4])], "A rotating log and mushrooms.")
    section("Oil", 20, [instance(T + "Oil", "Oil", [0, 0, 12]),
                        instance(T + "Lance", "Lance", [0, 0, 4])], "An oil blob under a lance.")
    section("Wall", 20, [instance(T + "Wall", "Wall", [0, 0, 15]),
                         instance(T[:-6] + "Pickups/Water", "Water", [0, 0, 4])], "A brick wall to wash away.")
    section("Plants", 20, [instance(T + "AttackPlant", "Plant", [0, 0, 12])], "A caged plant.")
    section("Pad", 40, [instance(T + "BonusPad", "Pad", [0, 0, 4],
                                 {".": {"Drizzle::BonusItem": {"BonusNumber": 1}}}),
                        instance(T[:-6] + "Pickups/Water", "Water", [0, 0, 30])],
            "A bonus pad and the stretch its scripted jump flies over.")
    section("FinishLine", 12, [
        # The character stops at the line, short of the arch, so the win camera shows it under the arch.
        node("Finish", [0, 0, 4.5], [
            part("Band", "Box", [0, 0.01, -2.5], [5, 0.02, 0.6], "Bubble"),
            part("PostL", "Box", [-2.7, 1.6, 0], [0.2, 3.2, 0.2], "DoorFrame"),
            part("PostR", "Box", [2.7, 1.6, 0], [0.2, 3.2, 0.2], "DoorFrame"),
            part("Banner", "Box", [0, 3.0, 0], [5.6, 0.6, 0.1], "Pad"),
            part("Stripe", "Box", [0, 3.0, -0.06], [5.6, 0.15, 0.02], "Bubble"),
            node("FinishLine", [0, 0, -2.5], None, layer="FinishLine",
                 components=[box_trigger([0, 1, 0], [5, 2, 0.6])])])],
        "The finish line.")
    platforms = []
    # The fuller the tank, the farther the flight goes: the last platform catches a full one.
    for i, mul in enumerate((2, 3, 4, 5, 6)):
        platforms.append(instance(SECTIONS + "Platform%d" % mul, "X%d" % mul,
                                  [0, 0, PLATFORMS_START + i * PLATFORM_LENGTH]))
        multiple_platform(SECTIONS + "Platform%d" % mul, mul, LAST_PLATFORM_LENGTH if mul == 6 else PLATFORM_LENGTH)
    decor = [part("Balloon%d" % i, "Sphere", [0, 4.5 + (i % 3), 4 + i * 3], [0.8, 1.0, 0.8],
                  "Bloom" if i % 2 else "WheelBlue") for i in range(6)]
    decor += [instance(T + "Coin", "Coin%d" % i, [0, 3.6, 5.75 + i * 2.5]) for i in range(5)]
    section("BonusEnd", BONUS_END_LENGTH, floor(PLATFORMS_START) + [instance(T + "BonusRamp", "Ramp", [0, 0, 3])] + platforms + [
        node("Decor", None, decor,
             components=[{"type": "Drizzle::EndBonusItem", "listBonus": ["Decor/" + d["name"] for d in decor]}])],
        "The bonus ramp and the multiplier platforms x2 to x6 it throws the character onto.", with_floor=False)
    section("FlowerEnd", 16, [instance(T + "EndFlower", "Flower", [0, 0, 10])], "The end section with the end flower.")


# ----------------------------------------------------------------------------------------------
# Levels


def read_json(path):
    text = open(path).read()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))


def level(name, kinds, comment, ending):
    base = read_json(os.path.join(ASSETS, "scenes", "Sprout_1.json"))
    keep = [copy.deepcopy(o) for o in base["objects"] if o["name"] not in ("Track", "Pickups", "Targets", "Grass")]
    placed, z = [], 20.0
    lengths = {"Pad": 40, "FinishLine": 12, "BonusEnd": BONUS_END_LENGTH, "FlowerEnd": 16}
    for i, kind in enumerate(kinds):
        placed.append(instance(SECTIONS + kind, "S%d_%s" % (i + 1, kind), [0, 0, z]))
        z += lengths.get(kind, 20)
    track = node("Track", None, floor(20) + [
        part("StartLine", "Box", [0, 0.005, 1.2], [5, 0.01, 0.4], "Bubble"),
        node("Sections", None, placed), node("EndSection", [0, 0, z])])
    for o in keep:
        if o["name"] == "Level":
            fields = o["components"][0]
            fields["tfSections"] = "Track/Sections"
            fields["endSection"] = "Track/EndSection"
            if ending == "flower":
                fields["endFlower"] = "Track/Sections/S%d_FlowerEnd/Flower" % len(kinds)
    data = {"objects": keep + [track, meadow_grass(z)]}
    path = os.path.join(ASSETS, "scenes", name + ".json")
    with open(path, "w") as out:
        out.write("// " + comment + " " + GENERATED + "\n" + json.dumps(data, indent=1) + "\n")


def levels():
    level("Sprout_2", ["Pickups", "Trees", "Fences", "Fire", "Doors", "Spikes", "Plain", "FinishLine"],
          "The second level teaches obstacles: fences and doors cost water, a campfire must be put out, "
          "thorns kill; it ends at the finish line.", "finish")
    level("Sprout_3", ["Pickups", "Spring", "River", "Wheel", "Pickups", "BonusEnd"],
          "The third level: a spring tree, a river bridged by a growing tree, a paying water wheel, and "
          "the bonus ramp onto multiplier platforms.", "bonus")
    level("Sprout_4", ["Pickups", "Oil", "Logs", "Wall", "Plants", "Pickups", "FlowerEnd"],
          "The fourth level: an oil blob, a rotating log and mushrooms, a brick wall, a caged plant, and the "
          "end flower that takes the rest of the tank.", "flower")
    # After a bonus pad's scripted jump the character glides on without spraying: the pad comes last.
    level("Sprout_5", ["Pickups", "Fire", "Wheel", "Logs", "Pickups", "Wall", "Pad", "FinishLine"],
          "The fifth level puts it together: fire, a water wheel, logs and mushrooms, a wall, and a bonus "
          "pad whose scripted jump glides on to the finish line.", "finish")


def main():
    materials()
    for make in (extra_water_tree, attack_plant, fire, grow_tree, spring_tree, water_wheel, oil, wall, fence, doors,
                 rotating_log, mushroom, lance, bonus_pad, spikes, coin, health_bar, end_flower, bonus_ramp):
        make()
    sections()
    levels()


if __name__ == "__main__":
    main()
