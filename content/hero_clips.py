#!/usr/bin/env python3
"""Writes the hero's animation content: the skeleton template, its clips and controller, and
the clip table.

    python3 content/hero_clips.py          (from the repository root)
    python3 content/hero_clips.py --check  fails when the committed files differ (a CTest)

Outputs (rewritten; states of the controller that point at clips made elsewhere, and
components or children that other work added to the template, are kept):
    assets/Prefabs/Heroes/HeroBase.json  the hero skeleton (bones, shapes, components)
    assets/Clips/Hero/*.json             one file per clip
    assets/Animators/Hero.json           the controller
    content/clips.md                     every clip's length and root motion

The hero stands with its origin at the feet, faces +z, capsule radius 0.3 and height 1.8.
Bone rotations are local Euler angles in degrees (pitch x, yaw y, roll z). At rest every bone
angle is 0: standing straight, arms hanging. A negative pitch swings a hanging limb forward; a
positive pitch on a lower leg bends the knee (foot goes back); a negative pitch on a lower arm
bends the elbow (hand comes forward); roll lifts an arm sideways (negative for the left arm).
"""

import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CLIPS_DIR = os.path.join(ROOT, "assets", "Clips", "Hero")
CLIP_PATH = "Clips/Hero/"

# ---------------------------------------------------------------- skeleton

# name, parent, local position of the joint
BONES = [
    ("Hips", None, (0, 0.95, 0)),
    ("LeftUpperLeg", "Hips", (-0.1, -0.05, 0)),
    ("LeftLowerLeg", "LeftUpperLeg", (0, -0.42, 0)),
    ("LeftFoot", "LeftLowerLeg", (0, -0.42, 0)),
    ("RightUpperLeg", "Hips", (0.1, -0.05, 0)),
    ("RightLowerLeg", "RightUpperLeg", (0, -0.42, 0)),
    ("RightFoot", "RightLowerLeg", (0, -0.42, 0)),
    ("Spine", "Hips", (0, 0.1, 0)),
    ("Chest", "Spine", (0, 0.25, 0)),
    ("Neck", "Chest", (0, 0.2, 0)),
    ("Head", "Neck", (0, 0.08, 0)),
    ("LeftShoulder", "Chest", (-0.08, 0.15, 0)),
    ("LeftUpperArm", "LeftShoulder", (-0.11, 0, 0)),
    ("LeftLowerArm", "LeftUpperArm", (0, -0.28, 0)),
    ("LeftHand", "LeftLowerArm", (0, -0.26, 0)),
    ("RightShoulder", "Chest", (0.08, 0.15, 0)),
    ("RightUpperArm", "RightShoulder", (0.11, 0, 0)),
    ("RightLowerArm", "RightUpperArm", (0, -0.28, 0)),
    ("RightHand", "RightLowerArm", (0, -0.26, 0)),
]
HIPS_HEIGHT = 0.95

# Bright, slightly self-lit clothes and a warm rim light keep the hero readable on every facade,
# lit or in shade (content/contrast.md has the figures).
RIM = [1, 0.95, 0.8, 0.9]
MATERIALS = {
    "HeroSkin": {"color": [0.91, 0.72, 0.58, 1], "colors": {"_RimColor": RIM}},
    "HeroShirt": {"color": [1.0, 0.52, 0.16, 1], "colors": {"_EmissionColor": [0.36, 0.17, 0.05, 0], "_RimColor": RIM}},
    "HeroPants": {"color": [0.42, 0.82, 0.95, 1], "colors": {"_EmissionColor": [0.14, 0.27, 0.32, 0], "_RimColor": RIM}},
    "HeroShoes": {"color": [0.2, 0.2, 0.22, 1], "colors": {"_RimColor": RIM}},
    "HeroHair": {"color": [0.25, 0.16, 0.1, 1], "colors": {"_RimColor": RIM}},
}
MATERIAL_PATH = "@Prefabs/Heroes/Materials/"

# bone: [(child name, primitive, local position, scale, material)]
SHAPES = {
    "Hips": [("HipsMesh", "Box", (0, 0, 0), (0.32, 0.2, 0.2), "HeroPants")],
    "Spine": [("SpineMesh", "Box", (0, 0.13, 0), (0.3, 0.28, 0.18), "HeroShirt")],
    "Chest": [("ChestMesh", "Box", (0, 0.08, 0), (0.38, 0.24, 0.22), "HeroShirt")],
    "Neck": [("NeckMesh", "Cylinder", (0, 0.04, 0), (0.09, 0.05, 0.09), "HeroSkin")],
    "Head": [("HeadMesh", "Sphere", (0, 0.11, 0), (0.23, 0.25, 0.23), "HeroSkin"),
             ("HairMesh", "Sphere", (0, 0.16, -0.02), (0.24, 0.18, 0.24), "HeroHair"),
             ("NoseMesh", "Box", (0, 0.1, 0.115), (0.04, 0.05, 0.04), "HeroSkin")],
    "LeftUpperArm": [("UpperArmMesh", "Capsule", (0, -0.14, 0), (0.1, 0.15, 0.1), "HeroShirt")],
    "RightUpperArm": [("UpperArmMesh", "Capsule", (0, -0.14, 0), (0.1, 0.15, 0.1), "HeroShirt")],
    "LeftLowerArm": [("LowerArmMesh", "Capsule", (0, -0.13, 0), (0.085, 0.14, 0.085), "HeroSkin")],
    "RightLowerArm": [("LowerArmMesh", "Capsule", (0, -0.13, 0), (0.085, 0.14, 0.085), "HeroSkin")],
    "LeftHand": [("HandMesh", "Box", (0, -0.05, 0), (0.05, 0.1, 0.08), "HeroSkin")],
    "RightHand": [("HandMesh", "Box", (0, -0.05, 0), (0.05, 0.1, 0.08), "HeroSkin")],
    "LeftUpperLeg": [("UpperLegMesh", "Capsule", (0, -0.21, 0), (0.15, 0.23, 0.15), "HeroPants")],
    "RightUpperLeg": [("UpperLegMesh", "Capsule", (0, -0.21, 0), (0.15, 0.23, 0.15), "HeroPants")],
    "LeftLowerLeg": [("LowerLegMesh", "Capsule", (0, -0.21, 0), (0.12, 0.22, 0.12), "HeroPants")],
    "RightLowerLeg": [("LowerLegMesh", "Capsule", (0, -0.21, 0), (0.12, 0.22, 0.12), "HeroPants")],
    "LeftFoot": [("FootMesh", "Box", (0, -0.03, 0.05), (0.1, 0.06, 0.24), "HeroShoes")],
    "RightFoot": [("FootMesh", "Box", (0, -0.03, 0.05), (0.1, 0.06, 0.24), "HeroShoes")],
}

# ---------------------------------------------------------------- poses

# A pose: bone -> (pitch, yaw, roll); "HipsY": hips height offset. Missing bones are at rest.
def pose(**bones):
    return bones


def mirror(p):
    """Swaps left and right (yaw and roll change sign)."""
    out = {}
    for k, v in p.items():
        if k == "HipsY":
            out[k] = v
            continue
        name = k.replace("Left", "#").replace("Right", "Left").replace("#", "Right")
        if isinstance(v, tuple):
            out[name] = (v[0], -v[1], -v[2])
        else:
            out[name] = v
    return out


REST = pose()
ARMS_DOWN = pose(LeftUpperArm=(0, 0, -6), RightUpperArm=(0, 0, 6), LeftLowerArm=(-8, 0, 0), RightLowerArm=(-8, 0, 0))
HANG = pose(LeftUpperArm=(-172, 0, 12), RightUpperArm=(-172, 0, -12), LeftLowerArm=(-5, 0, 0),
            RightLowerArm=(-5, 0, 0), LeftUpperLeg=(-5, 0, 0), RightUpperLeg=(-3, 0, 0),
            LeftLowerLeg=(10, 0, 0), RightLowerLeg=(6, 0, 0), Spine=(-4, 0, 0))
BRACED = pose(LeftUpperArm=(-165, 0, 14), RightUpperArm=(-165, 0, -14), LeftLowerArm=(-20, 0, 0),
              RightLowerArm=(-20, 0, 0), LeftUpperLeg=(-55, 0, 0), RightUpperLeg=(-40, 0, 0),
              LeftLowerLeg=(75, 0, 0), RightLowerLeg=(60, 0, 0), Spine=(10, 0, 0), Chest=(6, 0, 0))
CROUCH = pose(HipsY=-0.38, LeftUpperLeg=(-80, 0, -4), RightUpperLeg=(-80, 0, 4), LeftLowerLeg=(120, 0, 0),
              RightLowerLeg=(120, 0, 0), LeftFoot=(-40, 0, 0), RightFoot=(-40, 0, 0), Spine=(25, 0, 0),
              Chest=(10, 0, 0), LeftUpperArm=(-30, 0, -8), RightUpperArm=(-30, 0, 8),
              LeftLowerArm=(-50, 0, 0), RightLowerArm=(-50, 0, 0), Head=(-20, 0, 0))
TUCK = pose(HipsY=0.05, LeftUpperLeg=(-70, 0, 0), RightUpperLeg=(-60, 0, 0), LeftLowerLeg=(95, 0, 0),
            RightLowerLeg=(85, 0, 0), LeftUpperArm=(-120, 0, -20), RightUpperArm=(-120, 0, 20),
            LeftLowerArm=(-40, 0, 0), RightLowerArm=(-40, 0, 0), Spine=(8, 0, 0))
FALL = pose(LeftUpperArm=(-140, 0, -40), RightUpperArm=(-140, 0, 40), LeftLowerArm=(-30, 0, 0),
            RightLowerArm=(-30, 0, 0), LeftUpperLeg=(-25, 0, 0), RightUpperLeg=(10, 0, 0),
            LeftLowerLeg=(40, 0, 0), RightLowerLeg=(55, 0, 0), Spine=(-8, 0, 0))
REACH = pose(LeftUpperArm=(-90, 0, 0), RightUpperArm=(-90, 0, 0))


def blend(a, b, t):
    keys = set(a) | set(b)
    out = {}
    for k in keys:
        va = a.get(k, 0.0 if k == "HipsY" else (0, 0, 0))
        vb = b.get(k, 0.0 if k == "HipsY" else (0, 0, 0))
        if k == "HipsY":
            out[k] = va + (vb - va) * t
        else:
            out[k] = tuple(x + (y - x) * t for x, y in zip(va, vb))
    return out


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


# ---------------------------------------------------------------- clips

CLIPS = []  # (name, doc, states, note)


def r(v):
    return round(v, 4)


def clip(name, length, loop, keys, root=None, yaw=None, events=None, interpolation="smooth",
         bones=None, states=(), note="", placeholder=False):
    """keys: [(time, pose)]. root: [(time, (x, y, z))] from the clip's start; yaw: [(time, deg)]."""
    curves = []
    used = set()
    for _, p in keys:
        used |= set(p)
    if bones:
        used |= set(bones)
    for bone, _, _ in BONES:
        if bone not in used:
            continue
        kk = []
        for t, p in keys:
            v = p.get(bone, (0, 0, 0))
            kk.append([r(t), [r(v[0]), r(v[1]), r(v[2])]])
        curves.append({"bone": bone, "property": "rotation", "interpolation": interpolation, "keys": kk})
    if "HipsY" in used:
        kk = [[r(t), [0, r(HIPS_HEIGHT + p.get("HipsY", 0.0)), 0]] for t, p in keys]
        curves.append({"bone": "Hips", "property": "position", "interpolation": interpolation, "keys": kk})
    doc = {"name": name, "length": length, "loop": loop, "curves": curves}
    rm = {}
    if root:
        rm["position"] = [[r(t), [r(v[0]), r(v[1]), r(v[2])]] for t, v in root]
    if yaw:
        rm["yaw"] = [[r(t), r(v)] for t, v in yaw]
    if rm:
        doc["rootMotion"] = rm
    if events:
        doc["events"] = [{"time": t, "function": f} for t, f in events]
    CLIPS.append({"name": name, "doc": doc, "states": list(states), "note": note, "placeholder": placeholder,
                  "root": root or [], "yaw": yaw or [], "events": events or []})
    return CLIP_PATH + name


def cycle(length, phases):
    """Evenly spaced keys over a loop; the last equals the first."""
    n = len(phases)
    return [(length * i / n, phases[i % n]) for i in range(n + 1)]


def gait(swing_hip, back_hip, knee_swing, knee_stance, arm, elbow, bob, lean):
    """Four phases of a gait: left contact, passing, right contact, passing."""
    left_front = pose(HipsY=-bob, LeftUpperLeg=(-swing_hip, 0, 0), RightUpperLeg=(back_hip, 0, 0),
                      LeftLowerLeg=(knee_stance, 0, 0), RightLowerLeg=(knee_stance + 10, 0, 0),
                      LeftUpperArm=(arm, 0, -6), RightUpperArm=(-arm, 0, 6),
                      LeftLowerArm=(-elbow, 0, 0), RightLowerArm=(-elbow, 0, 0), Spine=(lean, 0, 0))
    passing_l = pose(HipsY=bob * 0.5, LeftUpperLeg=(0, 0, 0), RightUpperLeg=(-swing_hip * 0.4, 0, 0),
                     LeftLowerLeg=(knee_stance, 0, 0), RightLowerLeg=(knee_swing, 0, 0),
                     LeftUpperArm=(0, 0, -6), RightUpperArm=(0, 0, 6),
                     LeftLowerArm=(-elbow, 0, 0), RightLowerArm=(-elbow, 0, 0), Spine=(lean, 0, 0))
    return [left_front, passing_l, mirror(left_front), mirror(passing_l)]


def straight(length, distance, axis=2):
    v = [0, 0, 0]
    v[axis] = distance
    return [(0, (0, 0, 0)), (length, tuple(v))]


# ---- ground
IDLE = clip("Idle", 2.0, True,
            [(0, merge(ARMS_DOWN, pose(Chest=(0, 0, 0)))), (1.0, merge(ARMS_DOWN, pose(Chest=(-2, 0, 0), HipsY=0.005))),
             (2.0, merge(ARMS_DOWN, pose(Chest=(0, 0, 0))))],
            states=["Grounded (0, 0)", "Strafe (0, 0)"], note="breathing")
WALK = clip("Walk", 1.0, True, cycle(1.0, gait(25, 22, 45, 5, 22, 15, 0.025, 2)), root=straight(1.0, 1.5),
            states=["Grounded (0, 0.5)", "Strafe (0, 1)"], note="forward value 0.5")
RUN = clip("Run", 0.7, True, cycle(0.7, gait(45, 35, 95, 15, 45, 80, 0.05, 12)), root=straight(0.7, 2.8),
           states=["Grounded (0, 1)"], note="forward value 1")
step_l = merge(ARMS_DOWN, pose(LeftUpperLeg=(-20, 0, -8), LeftLowerLeg=(35, 0, 0), HipsY=-0.01))
TURN_L = clip("TurnLeft", 0.8, True, cycle(0.8, [ARMS_DOWN, step_l, ARMS_DOWN, mirror(step_l)]),
              states=["Grounded (-1.5, 0)"], note="stepping in place; the turn itself comes from code")
TURN_R = clip("TurnRight", 0.8, True, cycle(0.8, [ARMS_DOWN, mirror(step_l), ARMS_DOWN, step_l]),
              states=["Grounded (1.5, 0)"], note="stepping in place; the turn itself comes from code")
side_l = merge(ARMS_DOWN, pose(LeftUpperLeg=(0, 0, -18), RightUpperLeg=(0, 0, 4), LeftLowerLeg=(10, 0, 0), HipsY=-0.02))
STRAFE_L = clip("StrafeLeft", 0.8, True, cycle(0.8, [ARMS_DOWN, side_l, ARMS_DOWN, mirror(side_l)]),
                root=straight(0.8, -1.12, 0), states=["Strafe (-1, 0)"])
STRAFE_R = clip("StrafeRight", 0.8, True, cycle(0.8, [ARMS_DOWN, mirror(side_l), ARMS_DOWN, side_l]),
                root=straight(0.8, 1.12, 0), states=["Strafe (1, 0)"])
WALK_BACK = clip("WalkBack", 1.0, True, list(reversed([(1.0 - t, p) for t, p in cycle(1.0, gait(20, 18, 40, 5, 15, 15, 0.02, -2))])),
                 root=straight(1.0, -1.2), states=["Strafe (0, -1)"])
CROUCH_IDLE = clip("CrouchIdle", 1.5, True, [(0, CROUCH), (0.75, merge(CROUCH, pose(Chest=(14, 0, 0)))), (1.5, CROUCH)],
                   states=["Crouch (0, 0)"])
crouch_step = merge(CROUCH, pose(LeftUpperLeg=(-95, 0, -4), RightUpperLeg=(-60, 0, 4), LeftLowerLeg=(110, 0, 0), RightLowerLeg=(125, 0, 0)))
CROUCH_WALK = clip("CrouchWalk", 1.2, True, cycle(1.2, [CROUCH, crouch_step, CROUCH, mirror(crouch_step)]),
                   root=straight(1.2, 1.08), states=["Crouch (0, 1)"])
CROUCH_TURN_L = clip("CrouchTurnLeft", 1.0, True, cycle(1.0, [CROUCH, crouch_step, CROUCH]),
                     states=["Crouch (-1.5, 0)"], note="the turn itself comes from code")
CROUCH_TURN_R = clip("CrouchTurnRight", 1.0, True, cycle(1.0, [CROUCH, mirror(crouch_step), CROUCH]),
                     states=["Crouch (1.5, 0)"], note="the turn itself comes from code")

# ---- air
JUMP = clip("Jump", 0.6, False,
            [(0, merge(ARMS_DOWN, pose(HipsY=-0.05, LeftUpperLeg=(-20, 0, 0), LeftLowerLeg=(30, 0, 0)))),
             (0.15, merge(TUCK, pose(LeftUpperArm=(-150, 0, -20), RightUpperArm=(-150, 0, 20)))),
             (0.45, TUCK), (0.6, blend(TUCK, FALL, 0.5))],
            events=[(0, "PlayAudioJump")], states=["Air.Jump"],
            note="no root motion: the take-off speed comes from code")
JUMP_IN_PLACE = clip("JumpInPlace", 0.9, False,
                     [(0, ARMS_DOWN), (0.15, merge(CROUCH, pose(HipsY=-0.2))), (0.3, merge(REST, pose(LeftUpperArm=(-160, 0, -15), RightUpperArm=(-160, 0, 15)))),
                      (0.5, TUCK), (0.75, merge(ARMS_DOWN, pose(LeftUpperLeg=(-20, 0, 0), RightUpperLeg=(-20, 0, 0), LeftLowerLeg=(30, 0, 0), RightLowerLeg=(30, 0, 0)))),
                      (0.9, ARMS_DOWN)],
                     root=[(0, (0, 0, 0)), (0.15, (0, 0, 0)), (0.45, (0, 0.7, 0)), (0.75, (0, 0.05, 0)), (0.9, (0, 0, 0))],
                     events=[(0.15, "PlayAudioJump")], states=["Air.JumpInPlace"],
                     note="vertical root motion: rises 0.7 and comes back down")
FALLING = clip("Falling", 0.6, True,
               [(0, FALL), (0.3, merge(FALL, pose(LeftUpperArm=(-155, 0, -30), RightUpperArm=(-125, 0, 50), LeftUpperLeg=(5, 0, 0), RightUpperLeg=(-20, 0, 0)))),
                (0.6, FALL)], states=["Air.Falling"])
HARD_LAND = clip("HardLanding", 0.8, False,
                 [(0, FALL), (0.08, merge(CROUCH, pose(HipsY=-0.45, Spine=(40, 0, 0), Head=(-30, 0, 0)))),
                  (0.45, CROUCH), (0.8, ARMS_DOWN)],
                 root=[(0, (0, 0, 0)), (0.8, (0, 0, 0))], states=["Air.Hard Landing"],
                 note="root motion holds the hero in place")
roll_keys = []
for i, (t, pitch, hy) in enumerate([(0, 0, -0.2), (0.2, 90, -0.55), (0.4, 180, -0.6), (0.6, 270, -0.5), (0.8, 360, 0)]):
    roll_keys.append((t, merge(TUCK, pose(Hips=(pitch, 0, 0), HipsY=hy))))
roll_keys[-1] = (0.8, ARMS_DOWN)
ROLL = clip("Roll", 0.8, False, roll_keys, bones=["Hips"], states=["Roll"],
            note="no root motion: the roll speed comes from code", interpolation="linear")

# ---- layers above the base
REACH_UP = clip("ReachUpper", 0.5, True, [(0, REACH), (0.5, REACH)], states=["Upper layer: Reach"])
REACH_R = clip("ReachRight", 0.5, True, [(0, pose(RightUpperArm=(-90, 0, 0))), (0.5, pose(RightUpperArm=(-90, 0, 0)))],
               states=["RightArm layer: Reach"])
REACH_L = clip("ReachLeft", 0.5, True, [(0, pose(LeftUpperArm=(-90, 0, 0))), (0.5, pose(LeftUpperArm=(-90, 0, 0)))],
               states=["LeftArm layer: Reach"])

# ---- climbing placeholders (the climbing work replaces them)
def ph(name, length, loop, keys, state, root=None, yaw=None, events=None, note=""):
    return clip(name, length, loop, keys, root=root, yaw=yaw, events=events, states=[state],
                note=note, placeholder=True)


def sway(p, amount=3):
    return [(0, p), (0.5, merge(p, pose(Spine=(p.get("Spine", (0, 0, 0))[0] + amount, 0, 0)))), (1.0, p)]


shimmy_l = merge(BRACED, pose(LeftUpperArm=(-165, 0, 30), RightUpperArm=(-165, 0, -5)))
hang_shift = merge(HANG, pose(LeftUpperArm=(-172, 0, 28), RightUpperArm=(-172, 0, 0)))
PH = {}
PH["BraceFromDown"] = ph("ClimbBraceFromDown", 0.8, False, [(0, HANG), (0.5, BRACED), (0.8, BRACED)], "Climb.Brace From Down",
                         events=[(0.05, "PlayAudioClimb")])
PH["BraceFromTop"] = ph("ClimbBraceFromTop", 0.8, False, [(0, CROUCH), (0.5, BRACED), (0.8, BRACED)], "Climb.Brace From Top",
                        events=[(0.05, "PlayAudioClimb")])
PH["BeginHang"] = ph("ClimbBeginHang", 0.8, False, [(0, TUCK), (0.4, HANG), (0.8, HANG)], "Climb.Begin Hang",
                     events=[(0.05, "PlayAudioClimb")])
PH["BracedIdle"] = ph("ClimbBracedIdle", 1.0, True, sway(BRACED), "Climb.Braced (0)")
PH["BracedLeft"] = ph("ClimbBracedLeft", 1.0, True, [(0, BRACED), (0.5, shimmy_l), (1.0, BRACED)], "Climb.Braced (-1)",
                      root=straight(1.0, -0.8, 0))
PH["BracedRight"] = ph("ClimbBracedRight", 1.0, True, [(0, BRACED), (0.5, mirror(shimmy_l)), (1.0, BRACED)], "Climb.Braced (1)",
                       root=straight(1.0, 0.8, 0))
PH["HangIdle"] = ph("ClimbHangIdle", 1.0, True, sway(HANG, 2), "Climb.Hanging (0)")
PH["HangLeft"] = ph("ClimbHangLeft", 1.0, True, [(0, HANG), (0.5, hang_shift), (1.0, HANG)], "Climb.Hanging (-1)",
                    root=straight(1.0, -0.8, 0))
PH["HangRight"] = ph("ClimbHangRight", 1.0, True, [(0, HANG), (0.5, mirror(hang_shift)), (1.0, HANG)], "Climb.Hanging (1)",
                     root=straight(1.0, 0.8, 0))
PH["DropBraced"] = ph("ClimbDropFromBraced", 0.6, False, [(0, BRACED), (0.3, HANG), (0.6, FALL)], "Climb.Drop from braced",
                      root=[(0, (0, 0, 0)), (0.6, (0, -0.5, -0.1))])
PH["DropHang"] = ph("ClimbDropFromHang", 0.6, False, [(0, HANG), (0.6, FALL)], "Climb.Drop from Hang",
                    root=[(0, (0, 0, 0)), (0.6, (0, -0.5, 0))])
climb_mid = merge(CROUCH, pose(LeftUpperArm=(-60, 0, -10), RightUpperArm=(-60, 0, 10)))
PH["BraceClimbUp"] = ph("ClimbBraceClimbUp", 1.4, False, [(0, BRACED), (0.5, pose(LeftUpperArm=(-30, 0, -10), RightUpperArm=(-30, 0, 10), LeftUpperLeg=(-90, 0, 0), LeftLowerLeg=(110, 0, 0))),
                                                        (1.0, climb_mid), (1.4, ARMS_DOWN)], "Climb.Brace Climb Up",
                        root=[(0, (0, 0, 0)), (0.7, (0, 1.2, 0.1)), (1.4, (0, 1.5, 0.6))], events=[(0.1, "PlayAudioClimb")])
PH["HangClimbUp"] = ph("ClimbHangClimbUp", 1.4, False, [(0, HANG), (0.5, merge(TUCK, pose(LeftUpperArm=(-30, 0, -10), RightUpperArm=(-30, 0, 10)))),
                                                      (1.0, climb_mid), (1.4, ARMS_DOWN)], "Climb.Hang Climb Up",
                       root=[(0, (0, 0, 0)), (0.7, (0, 1.2, 0.1)), (1.4, (0, 1.5, 0.6))], events=[(0.1, "PlayAudioClimb")])
PH["HopUp"] = ph("ClimbHopUp", 0.8, False, [(0, BRACED), (0.15, merge(BRACED, pose(LeftLowerLeg=(110, 0, 0), RightLowerLeg=(100, 0, 0)))),
                                          (0.45, HANG), (0.8, BRACED)], "Climb.Hop Up",
                 root=[(0, (0, 0, 0)), (0.15, (0, -0.05, 0)), (0.5, (0, 1.7, 0)), (0.8, (0, 1.7, 0))],
                 events=[(0, "PlayAudioJump"), (0.1, "PlayAudioClimb")])
PH["JumpBack"] = ph("ClimbBraceJumpBack", 0.8, False, [(0, BRACED), (0.3, merge(FALL, pose(Spine=(-25, 0, 0)))), (0.8, FALL)],
                    "Climb.Brace Jump Back", root=[(0, (0, 0, 0)), (0.4, (0, 0.5, -0.8)), (0.8, (0, 0.4, -1.5))],
                    events=[(0, "PlayAudioJump")])
PH["LookToJump"] = ph("ClimbLookToJump", 1.0, True, sway(merge(BRACED, pose(Head=(0, 40, 0), Neck=(0, 20, 0))), 2),
                      "Climb.LookToJump")
PH["HangToBraced"] = ph("ClimbHangToBraced", 0.5, False, [(0, HANG), (0.5, BRACED)], "Climb.Hang to Braced")
PH["BracedToHang"] = ph("ClimbBracedToHang", 0.5, False, [(0, BRACED), (0.5, HANG)], "Climb.Braced to Hang")
PH["BracedTurnLeft"] = ph("ClimbBracedTurnLeft", 1.0, False, [(0, BRACED), (0.5, shimmy_l), (1.0, BRACED)], "Climb.Braced Turn Left",
                          root=[(0, (0, 0, 0)), (1.0, (-0.4, 0, 0.4))], yaw=[(0, 0), (1.0, -90)])
PH["BracedTurnRight"] = ph("ClimbBracedTurnRight", 1.0, False, [(0, BRACED), (0.5, mirror(shimmy_l)), (1.0, BRACED)], "Climb.Braced Turn Right",
                           root=[(0, (0, 0, 0)), (1.0, (0.4, 0, 0.4))], yaw=[(0, 0), (1.0, 90)])
PH["HangTurnLeft"] = ph("ClimbHangTurnLeft", 1.0, False, [(0, HANG), (0.5, hang_shift), (1.0, HANG)], "Climb.Hang Turn Left",
                        root=[(0, (0, 0, 0)), (1.0, (-0.4, 0, 0.4))], yaw=[(0, 0), (1.0, -90)])
PH["HangTurnRight"] = ph("ClimbHangTurnRight", 1.0, False, [(0, HANG), (0.5, mirror(hang_shift)), (1.0, HANG)], "Climb.Hang Turn Right",
                         root=[(0, (0, 0, 0)), (1.0, (0.4, 0, 0.4))], yaw=[(0, 0), (1.0, 90)])
side_jump = merge(TUCK, pose(LeftUpperArm=(-160, 0, -60), RightUpperArm=(-160, 0, 20)))
PH["JumpLeft"] = ph("ClimbJumpLeft", 0.7, False, [(0, BRACED), (0.35, side_jump), (0.7, BRACED)], "Climb.Jump Left",
                    root=[(0, (0, 0, 0)), (0.35, (-1.0, 0.3, 0)), (0.7, (-2.0, 0, 0))],
                    events=[(0, "PlayAudioJump"), (0.55, "PlayAudioClimb")])
PH["JumpRight"] = ph("ClimbJumpRight", 0.7, False, [(0, BRACED), (0.35, mirror(side_jump)), (0.7, BRACED)], "Climb.Jump Right",
                     root=[(0, (0, 0, 0)), (0.35, (1.0, 0.3, 0)), (0.7, (2.0, 0, 0))],
                     events=[(0, "PlayAudioJump"), (0.55, "PlayAudioClimb")])
ladder = merge(BRACED, pose(LeftUpperArm=(-150, 0, 10), RightUpperArm=(-120, 0, -10), LeftUpperLeg=(-60, 0, 0), RightUpperLeg=(-20, 0, 0),
                            LeftLowerLeg=(90, 0, 0), RightLowerLeg=(40, 0, 0)))
PH["LadderIdle"] = ph("ClimbLadderIdle", 1.0, True, sway(ladder, 1), "Climb.Ladder (0)")
PH["LadderUp"] = ph("ClimbLadderUp", 1.0, True, cycle(1.0, [ladder, mirror(ladder)]), "Climb.Ladder (1)",
                    root=straight(1.0, 0.8, 1))
PH["LadderDown"] = ph("ClimbLadderDown", 1.0, True, cycle(1.0, [mirror(ladder), ladder]), "Climb.Ladder (-1)",
                      root=straight(1.0, -0.8, 1))
# ---- drop to a ledge and the short climbs. Root motion is tuned to the obstacles the floors
# use (content/climbing.md): the abilities glide the hero to a set spot in front of the obstacle
# first, then the clip carries him over it.
DROP_LOWER = merge(CROUCH, pose(HipsY=-0.45, LeftUpperArm=(-70, 0, -10), RightUpperArm=(-70, 0, 10),
                                LeftLowerArm=(-30, 0, 0), RightLowerArm=(-30, 0, 0), Spine=(35, 0, 0)))
DROP_OVER = merge(HANG, pose(LeftUpperArm=(-150, 0, 12), RightUpperArm=(-150, 0, -12), LeftUpperLeg=(-30, 0, 0),
                             RightUpperLeg=(-20, 0, 0), LeftLowerLeg=(40, 0, 0), RightLowerLeg=(30, 0, 0)))
PH["DropToLedge"] = clip("ClimbDropToLedgeBellow", 1.2, False,
                         [(0, ARMS_DOWN), (0.3, DROP_LOWER), (0.7, DROP_OVER), (1.2, HANG)],
                         root=[(0, (0, 0, 0)), (0.3, (0, -0.1, 0.25)), (0.7, (0, -0.7, 0.55)), (1.2, (0, -1.5, 0.7))],
                         yaw=[(0, 0), (0.3, 30), (0.7, 180), (1.2, 180)], events=[(0.3, "PlayAudioClimb")],
                         states=["Climb.Drop to Ledge Bellow"],
                         note="turns round over the edge: hangs 1.5 below the edge's top, 0.5 out from its face")
VAULT_HANDS = merge(CROUCH, pose(HipsY=-0.2, LeftUpperArm=(-80, 0, -10), RightUpperArm=(-80, 0, 10),
                                 LeftLowerArm=(-10, 0, 0), RightLowerArm=(-10, 0, 0), Spine=(30, 0, 0)))
VAULT_OVER = merge(TUCK, pose(LeftUpperArm=(-40, 0, -30), RightUpperArm=(-40, 0, 30), Spine=(20, 0, 0)))
VAULT_LAND = merge(ARMS_DOWN, pose(HipsY=-0.15, LeftUpperLeg=(-35, 0, 0), RightUpperLeg=(-25, 0, 0),
                                   LeftLowerLeg=(50, 0, 0), RightLowerLeg=(45, 0, 0), Spine=(10, 0, 0)))
PH["Vault"] = clip("ClimbVault", 1.0, False,
                   [(0, ARMS_DOWN), (0.25, VAULT_HANDS), (0.5, VAULT_OVER), (0.8, VAULT_LAND), (1.0, ARMS_DOWN)],
                   root=[(0, (0, 0, 0)), (0.25, (0, 1.6, 0.5)), (0.5, (0, 2.4, 1.05)), (0.8, (0, 0.6, 1.5)), (1.0, (0, 0, 1.7))],
                   states=["Climb.Vault"],
                   note="y × 0.5 by the ability: feet 1.2 up over a wall 1.0 high and 0.25 thick, 1.7 on")
STEP_LIFT = merge(ARMS_DOWN, pose(LeftUpperLeg=(-70, 0, 0), LeftLowerLeg=(80, 0, 0), Spine=(12, 0, 0),
                                  LeftUpperArm=(20, 0, -6), RightUpperArm=(-25, 0, 6)))
STEP_PUSH = merge(ARMS_DOWN, pose(RightUpperLeg=(15, 0, 0), RightLowerLeg=(35, 0, 0), Spine=(6, 0, 0)))
PH["StepUp"] = clip("ClimbStepUp", 0.8, False,
                    [(0, ARMS_DOWN), (0.3, STEP_LIFT), (0.6, STEP_PUSH), (0.8, ARMS_DOWN)],
                    root=[(0, (0, 0, 0)), (0.3, (0, 0.3, 0.2)), (0.6, (0, 0.55, 0.5)), (0.8, (0, 0.55, 0.65))],
                    states=["Climb.Step Up"], note="onto a step 0.5 high: 0.55 up (from 0.05 under its foot), 0.65 on")
LOWER_GRIP = merge(CROUCH, pose(HipsY=-0.3, LeftUpperArm=(-150, 0, -8), RightUpperArm=(-150, 0, 8),
                                LeftLowerArm=(-40, 0, 0), RightLowerArm=(-40, 0, 0), Spine=(10, 0, 0)))
LOWER_KNEE = merge(climb_mid, pose(LeftUpperLeg=(-100, 0, 0), LeftLowerLeg=(120, 0, 0)))
PH["LowerClimb"] = clip("ClimbLowerClimb", 1.0, False,
                        [(0, LOWER_GRIP), (0.4, LOWER_KNEE), (0.75, climb_mid), (1.0, ARMS_DOWN)],
                        root=[(0, (0, 0, 0)), (0.4, (0, 0.45, 0.1)), (0.75, (0, 0.55, 0.55)), (1.0, (0, 0.55, 0.8))],
                        events=[(0.05, "PlayAudioClimb")], states=["Climb.Lower Climb"],
                        note="onto a block 1.0 high: 0.55 up from the glide's spot 0.45 above its foot, 0.8 on")

# ---------------------------------------------------------------- controller


def c(path):
    return path


def tree2d(px, py, children):
    return {"type": "2d", "parameters": [px, py],
            "children": [{"clip": p, "position": [x, y]} for p, x, y in children]}


def tree1d(param, children):
    return {"type": "1d", "parameter": param, "children": [{"clip": p, "threshold": t} for p, t in children]}


base_states = [
    {"name": "Grounded", "blendTree": tree2d("Turn", "Forward", [(IDLE, 0, 0), (WALK, 0, 0.5), (RUN, 0, 1),
                                                                 (TURN_L, -1.5, 0), (TURN_R, 1.5, 0)])},
    {"name": "Strafe", "blendTree": tree2d("Horizontal", "Forward", [(IDLE, 0, 0), (WALK, 0, 1), (WALK_BACK, 0, -1),
                                                                     (STRAFE_L, -1, 0), (STRAFE_R, 1, 0)])},
    {"name": "Air.Jump", "clip": JUMP},
    {"name": "Air.JumpInPlace", "clip": JUMP_IN_PLACE},
    {"name": "Air.Falling", "clip": FALLING},
    {"name": "Air.Hard Landing", "clip": HARD_LAND},
    {"name": "Roll", "clip": ROLL},
    {"name": "Crouch", "blendTree": tree2d("Turn", "Forward", [(CROUCH_IDLE, 0, 0), (CROUCH_WALK, 0, 1),
                                                               (CROUCH_TURN_L, -1.5, 0), (CROUCH_TURN_R, 1.5, 0)])},
    {"name": "Climb.Brace From Down", "clip": PH["BraceFromDown"]},
    {"name": "Climb.Brace From Top", "clip": PH["BraceFromTop"]},
    {"name": "Climb.Begin Hang", "clip": PH["BeginHang"]},
    {"name": "Climb.Braced", "blendTree": tree1d("Horizontal", [(PH["BracedLeft"], -1), (PH["BracedIdle"], 0), (PH["BracedRight"], 1)])},
    {"name": "Climb.Hanging", "blendTree": tree1d("Horizontal", [(PH["HangLeft"], -1), (PH["HangIdle"], 0), (PH["HangRight"], 1)])},
    {"name": "Climb.Drop from braced", "clip": PH["DropBraced"]},
    {"name": "Climb.Drop from Hang", "clip": PH["DropHang"]},
    {"name": "Climb.Brace Climb Up", "clip": PH["BraceClimbUp"]},
    {"name": "Climb.Hang Climb Up", "clip": PH["HangClimbUp"]},
    {"name": "Climb.Hop Up", "clip": PH["HopUp"]},
    {"name": "Climb.Brace Jump Back", "clip": PH["JumpBack"]},
    {"name": "Climb.LookToJump", "clip": PH["LookToJump"]},
    {"name": "Climb.Hang to Braced", "clip": PH["HangToBraced"]},
    {"name": "Climb.Braced to Hang", "clip": PH["BracedToHang"]},
    {"name": "Climb.Braced Turn Left", "clip": PH["BracedTurnLeft"]},
    {"name": "Climb.Braced Turn Right", "clip": PH["BracedTurnRight"]},
    {"name": "Climb.Hang Turn Left", "clip": PH["HangTurnLeft"]},
    {"name": "Climb.Hang Turn Right", "clip": PH["HangTurnRight"]},
    {"name": "Climb.Jump Left", "clip": PH["JumpLeft"]},
    {"name": "Climb.Jump Right", "clip": PH["JumpRight"]},
    {"name": "Climb.Ladder", "blendTree": tree1d("Forward", [(PH["LadderDown"], -1), (PH["LadderIdle"], 0), (PH["LadderUp"], 1)])},
    {"name": "Climb.Drop to Ledge Bellow", "clip": PH["DropToLedge"]},
    {"name": "Climb.Vault", "clip": PH["Vault"]},
    {"name": "Climb.Step Up", "clip": PH["StepUp"]},
    {"name": "Climb.Lower Climb", "clip": PH["LowerClimb"]},
]

controller = {
    "parameters": [
        {"name": "Forward", "type": "float"},
        {"name": "Turn", "type": "float"},
        {"name": "Horizontal", "type": "float"},
    ],
    "layers": [
        {"name": "Base Layer", "ikPass": True, "defaultState": "Grounded", "states": base_states},
        {"name": "Upper", "weight": 0, "ikPass": True, "mask": ["Spine"], "rootMotion": False, "defaultState": "Empty",
         "states": [{"name": "Empty"}, {"name": "Reach", "clip": REACH_UP}]},
        {"name": "RightArm", "weight": 0, "mask": ["RightShoulder"], "rootMotion": False, "defaultState": "Empty",
         "states": [{"name": "Empty"}, {"name": "Reach", "clip": REACH_R}]},
        {"name": "LeftArm", "weight": 0, "mask": ["LeftShoulder"], "rootMotion": False, "defaultState": "Empty",
         "states": [{"name": "Empty"}, {"name": "Reach", "clip": REACH_L}]},
    ],
}

# ---------------------------------------------------------------- template


def bone_tree():
    nodes = {}
    order = []
    for name, parent, pos in BONES:
        node = {"name": name, "position": list(pos)}
        kids = []
        for shape, prim, p, s, mat in SHAPES.get(name, []):
            kids.append({"name": shape, "position": list(p), "scale": list(s),
                         "components": [{"type": "MeshRenderer", "mesh": prim, "material": MATERIAL_PATH + mat}]})
        node["children"] = kids
        nodes[name] = node
        order.append((name, parent))
    for name, parent in order:
        if parent:
            nodes[parent]["children"].append(nodes[name])
    return nodes["Hips"]


LAYER_WALL = 8
GROUND_MASK = 2048001 | (1 << LAYER_WALL)  # the default ground layers and the tower walls

# The shared skeleton; the hero templates (Hero.json, Hero_01.json, ...) are copies of it with
# their own Hero component (id, cost) and look (HeroLook), written by hand.
hero = {
    "name": "HeroBase",
    "tag": "Player",
    "layer": "Character",
    "components": [
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
         "material": "@Prefabs/Heroes/Materials/HeroCapsule"},
        {"type": "Rigidbody", "mass": 60, "constraints": 112, "interpolation": 1, "collisionDetection": 1},
        {"type": "Animator", "controller": "@Animators/Hero", "updateMode": 1, "applyRootMotion": False},
        {"type": "InputManager"},
        {"type": "ThirdPersonSystem", "m_GroundMask": GROUND_MASK},
        {"type": "Locomotion"},
        {"type": "JumpAbility", "IgnoreAbilities": ["#:Locomotion"]},
        {"type": "FallAbility", "IgnoreAbilities": ["#:Locomotion", "#:JumpAbility"]},
        {"type": "RollAbility", "IgnoreAbilities": ["#:Locomotion"]},
        {"type": "CrouchAbility", "IgnoreAbilities": ["#:Locomotion"]},
        {"type": "AnimatorManager"},
    ],
    "children": [bone_tree()],
}

# ---------------------------------------------------------------- writing


def dump(obj):
    return json.dumps(obj, indent=1) + "\n"


def compact_clip(doc):
    """One key per line keeps the clip files readable and diffable."""
    lines = ["{"]
    lines.append(f'  "name": {json.dumps(doc["name"])}, "length": {doc["length"]}, "loop": {json.dumps(doc["loop"])},')
    lines.append('  "curves": [')
    cs = []
    for cv in doc["curves"]:
        head = {k: v for k, v in cv.items() if k != "keys"}
        keys = ",\n      ".join(json.dumps(k) for k in cv["keys"])
        cs.append("    " + json.dumps(head)[:-1] + ', "keys": [\n      ' + keys + "]}")
    lines.append(",\n".join(cs))
    tail = []
    if "rootMotion" in doc:
        tail.append('  "rootMotion": ' + json.dumps(doc["rootMotion"]))
    if "events" in doc:
        tail.append('  "events": ' + json.dumps(doc["events"]))
    lines.append("  ]" + ("," if tail else ""))
    lines.append(",\n".join(tail))
    lines.append("}")
    return "\n".join(l for l in lines if l != "") + "\n"


def clip_summary(doc):
    """Length, loop, root end, peak height, yaw and events of a clip document."""
    root = doc.get("rootMotion", {})
    pos = root.get("position", [])
    yaws = root.get("yaw", [])
    end = pos[-1][1] if pos else [0, 0, 0]
    peak = max((k[1][1] for k in pos), default=0)
    return {"length": doc.get("length", 0), "loop": doc.get("loop", False), "end": end,
            "peak": peak if peak > max(end[1], 0) + 1e-6 else None,
            "yaw": yaws[-1][1] if yaws else 0,
            "events": [(e["time"], e["function"]) for e in doc.get("events", [])]}


def used_clips(ctrl):
    """Clip path -> the states (with their blend positions) that play it, in controller order."""
    used = {}
    for layer_index, layer in enumerate(ctrl["layers"]):
        prefix = "" if layer_index == 0 else layer["name"] + " layer: "
        for st in layer["states"]:
            if "clip" in st:
                used.setdefault(st["clip"], []).append(prefix + st["name"])
            tree = st.get("blendTree")
            if not tree:
                continue
            for ch in tree.get("children", []):
                where = ch.get("position", ch.get("threshold"))
                if isinstance(where, list):
                    where = "(" + ", ".join(f"{v:g}" for v in where) + ")"
                else:
                    where = f"({where:g})"
                used.setdefault(ch.get("clip"), []).append(f"{prefix}{st['name']} {where}")
    return used


# Notes on the clips made elsewhere (the tuned climbing clips), for the table.
FOREIGN_NOTES = {
    "Climbing/BracedRight": "the shuffle along ledges and round outer corners",
    "Climbing/BraceClimbUp": "done by 1.0 s (the ability ends at 90 %): stands the hero on the ledge top; "
                             "also the ladder's pull-up",
    "Climbing/HangClimbUp": "as the braced climb-up",
    "Climbing/HopUp": "× 1.75 by the ability; about 1.9 after the cross-fade, the next hold (1.667 up) is "
                      "taken on the way",
    "Climbing/JumpLeft": "× 2: 2 across, ending a little higher so that the hero is in the air to take the grip",
    "Climbing/JumpRight": "× 2: 2 across, ending a little higher so that the hero is in the air to take the grip",
    "Climbing/LadderUp": "1.6 per second; the hop off the top plays Climb.Hop Up × 2",
}


def table(ctrl):
    out = ["# Clip table", "",
           "Every clip the hero's controller (assets/Animators/Hero.json) plays, with its length and root",
           "motion. content/hero_clips.py writes this table together with the ground and air clips, the",
           "controller and the hero template; it reads clips made by other work (the climbing clips under",
           "assets/Clips/Hero/Climbing) from their files. Root motion is in the hero's frame at the clip's",
           "start: x right, y up, z forward, metres over one play-through (peak: the highest point when the",
           "clip rises above both ends); speed is the horizontal distance per second; yaw is degrees over",
           "one play-through. Blend-tree children give their position in the tree: (x, y) over the tree's",
           "parameters (Grounded and Crouch: Turn, Forward; Strafe: Horizontal, Forward) or a threshold",
           "(Climb.Braced and Climb.Hanging: Horizontal; Climb.Ladder: Forward).", "",
           "Placeholder clips stand in for climbing states that have no clip of their own yet. The",
           "climbing clips are tuned with the floor layouts; their numbers are collected in",
           "content/climbing.md.", "",
           "| Clip | State | Length (s) | Loop | Root x | Root y | Root z | Speed (m/s) | Yaw | Events | Notes |",
           "|---|---|---|---|---|---|---|---|---|---|---|"]
    ours = {CLIP_PATH + cl["name"]: cl for cl in CLIPS}
    for path, states in used_clips(ctrl).items():
        cl = ours.get(path)
        if cl:
            doc = cl["doc"]
            note = cl["note"]
            if cl["placeholder"]:
                note = ("placeholder; " + note) if note else "placeholder"
        else:
            file = os.path.join(ROOT, "assets", path + ".json")
            if not os.path.exists(file):
                out.append(f"| {path} | {'; '.join(states)} | missing | | | | | | | | clip file not found |")
                continue
            with open(file) as f:
                doc = json.load(f)
            note = FOREIGN_NOTES.get(path[len(CLIP_PATH):], "")
        c = clip_summary(doc)
        end = c["end"]
        speed = math.hypot(end[0], end[2]) / c["length"] if c["length"] else 0
        events = ", ".join(f"{fn} at {t:g}" for t, fn in c["events"]) or "-"
        rise = f" (peak {c['peak']:g})" if c["peak"] is not None else ""
        name = path[len(CLIP_PATH):] if path.startswith(CLIP_PATH) else path
        out.append(f"| {name} | {'; '.join(states)} | {c['length']:g} | {'yes' if c['loop'] else 'no'} | "
                   f"{end[0]:g} | {end[1]:g}{rise} | {end[2]:g} | {speed:.2f} | {c['yaw']:g} | {events} | {note} |")
    out.append("")
    out.append("Hero metrics: capsule radius 0.3, height 1.8, centre (0, 0.9, 0), origin at the feet; hips 0.95")
    out.append("above the feet, legs 0.42 + 0.42, arms 0.28 + 0.26 from a shoulder 1.45 up, head top about 1.8.")
    out.append("")
    return "\n".join(out)


def generated_clip_paths():
    return {CLIP_PATH + cl["name"] for cl in CLIPS}


def state_clips(state):
    if "clip" in state:
        return [state["clip"]]
    return [ch.get("clip") for ch in state.get("blendTree", {}).get("children", [])]


def keep_foreign_states(ours, path):
    """States that other work has pointed at its own clips (or added) survive a rerun."""
    if not os.path.exists(path):
        return ours
    with open(path) as f:
        theirs = json.load(f)
    mine = generated_clip_paths()
    names = {p["name"] for p in ours["parameters"]}
    for p in theirs.get("parameters", []):
        if p.get("name") not in names:
            ours["parameters"].append(p)
    for i, layer in enumerate(theirs.get("layers", [])):
        if i >= len(ours["layers"]):
            ours["layers"].append(layer)
            continue
        states = ours["layers"][i]["states"]
        index = {st["name"]: k for k, st in enumerate(states)}
        for st in layer.get("states", []):
            foreign = any(c is not None and c not in mine for c in state_clips(st))
            if st["name"] not in index:
                states.append(st)
            elif foreign:
                states[index[st["name"]]] = st
        for key in ("transitions",):
            if key in layer:
                ours["layers"][i][key] = layer[key]
    return ours


def keep_foreign_components(ours, path):
    """Components and children that other work added to the template survive a rerun."""
    if not os.path.exists(path):
        return ours
    with open(path) as f:
        theirs = json.load(f)
    mine = {c["type"] for c in ours["components"]}
    extra = [c for c in theirs.get("components", []) if c.get("type") not in mine]
    at = next(i for i, c in enumerate(ours["components"]) if c["type"] == "AnimatorManager")
    ours["components"][at:at] = extra
    ours["children"] += [ch for ch in theirs.get("children", []) if ch.get("name") != "Hips"]
    return ours


def main():
    controller_path = os.path.join(ROOT, "assets", "Animators", "Hero.json")
    merged = keep_foreign_states(controller, controller_path)
    used = used_clips(merged)
    os.makedirs(CLIPS_DIR, exist_ok=True)
    for f in os.listdir(CLIPS_DIR):
        if f.endswith(".json"):
            os.remove(os.path.join(CLIPS_DIR, f))
    written = 0
    for cl in CLIPS:
        if cl["placeholder"] and CLIP_PATH + cl["name"] not in used:
            continue  # its state plays a clip made elsewhere now
        with open(os.path.join(CLIPS_DIR, cl["name"] + ".json"), "w") as f:
            f.write(compact_clip(cl["doc"]))
        written += 1
    with open(controller_path, "w") as f:
        f.write(dump(merged))
    heroes = os.path.join(ROOT, "assets", "Prefabs", "Heroes")
    os.makedirs(os.path.join(heroes, "Materials"), exist_ok=True)
    hero_path = os.path.join(heroes, "HeroBase.json")
    merged_hero = keep_foreign_components(hero, hero_path)
    with open(hero_path, "w") as f:
        f.write(dump(merged_hero))
    for name, material in MATERIALS.items():
        with open(os.path.join(heroes, "Materials", name + ".json"), "w") as f:
            f.write(json.dumps({"shader": "Lit", **material}) + "\n")
    with open(os.path.join(heroes, "Materials", "HeroCapsule.physicMaterial"), "w") as f:
        # No friction against walls and floors: the abilities set the body's speed themselves.
        f.write(json.dumps({"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0,
                            "frictionCombine": "Minimum", "bounceCombine": "Minimum"}) + "\n")
    with open(os.path.join(ROOT, "content", "clips.md"), "w") as f:
        f.write(table(merged))
    print(f"{written} clips written, {len(used)} clips in the controller, {len(merged['layers'][0]['states'])} base states")


# What main() writes, relative to ROOT: compared file by file by --check.
OUTPUTS = [os.path.join("assets", "Animators", "Hero.json"), os.path.join("assets", "Clips", "Hero"),
           os.path.join("assets", "Prefabs", "Heroes"), os.path.join("content", "clips.md")]


def check():
    """Writes everything into a copy of the outputs and reports where the committed files differ."""
    import filecmp
    import shutil
    import tempfile

    global ROOT, CLIPS_DIR
    committed = ROOT
    with tempfile.TemporaryDirectory() as scratch:
        for rel in OUTPUTS:
            source, copy = os.path.join(committed, rel), os.path.join(scratch, rel)
            os.makedirs(os.path.dirname(copy), exist_ok=True)
            if os.path.isdir(source):
                shutil.copytree(source, copy)
            elif os.path.exists(source):
                shutil.copy(source, copy)
        ROOT, CLIPS_DIR = scratch, os.path.join(scratch, "assets", "Clips", "Hero")
        main()
        stale = []
        for rel in OUTPUTS:
            ours, theirs = os.path.join(scratch, rel), os.path.join(committed, rel)
            if os.path.isfile(ours):
                if not os.path.isfile(theirs) or not filecmp.cmp(ours, theirs, shallow=False):
                    stale.append(rel)
                continue
            files = {os.path.relpath(os.path.join(d, f), ours) for d, _, fs in os.walk(ours) for f in fs}
            files |= {os.path.relpath(os.path.join(d, f), theirs) for d, _, fs in os.walk(theirs) for f in fs}
            for f in sorted(files):
                a, b = os.path.join(ours, f), os.path.join(theirs, f)
                if not (os.path.isfile(a) and os.path.isfile(b) and filecmp.cmp(a, b, shallow=False)):
                    stale.append(os.path.join(rel, f))
    for rel in stale:
        print(f"hero_clips: {rel} differs from what content/hero_clips.py writes")
    if stale:
        print("hero_clips: run python3 content/hero_clips.py and commit the result")
        return 1
    print("hero_clips: the committed hero clips, controller and template match the script")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    main()
