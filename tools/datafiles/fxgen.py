#!/usr/bin/env python3
"""Writes the effect files data/fx/*.fx from the recipes below.

Effect files have no comments, so the reasoning lives here. Per-ball effects are placed at the
ball picture's top-left and scaled with the ball, hence ShiftX/ShiftY 32 (the ball centre at
full scale). Screen effects sit at (0, 0) and place their particles in screen coordinates.
ScatterAngle only turns clockwise on screen, so a fan of width W around a direction is written
as that direction turned by -W/2. The particle pool is shared by the whole program: per-ball
bursts stay at 16 particles or fewer, continuous marks at about 8 live particles.

Every emitter sets its texture, size, colour, life and randomness and ends with PartMass, so a
reader that stopped early shows up as a PartMass left at its default.

Usage: fxgen.py [folder]   (default: data/fx next to this tool's folder)
"""

import math
import os
import sys

ORDER = [
    "Texture", "IsUseDarkShading", "UseCycle", "SingleEmit", "EmitsPerCycle", "EmitInterval",
    "CycleInterval", "ParticlesPerEmit", "BurstSize", "BurstDelay", "EmitterType", "Point",
    "Radius", "ShiftX", "ShiftY", "BindToEmitter", "VelocityDir", "ScatterAngle", "Velocity",
    "VelocityVariation", "VelocityOverLife", "MotionOverLife", "MotionVariation", "PartLifeTime",
    "PartRandomness", "SizeOverLife", "SizeVariation", "SpinOverLife", "SpinVariation",
    "PartColor", "Force", "PartMass",
]
REQUIRED = ["Texture", "SizeOverLife", "PartColor", "PartLifeTime", "PartRandomness", "PartMass"]

STYLE_RGB = [
    (1, 0.25, 0.2), (1, 0.6, 0.15), (1, 0.95, 0.3), (0.35, 1, 0.35), (0.3, 0.95, 1),
    (0.35, 0.5, 1), (0.75, 0.4, 1), (1, 0.45, 0.8), (1, 0.85, 0.4), (0.95, 0.95, 1),
]
KIND_RGB = {
    1: (1, 0.95, 0.4), 2: (1, 0.95, 0.4), 3: (1, 0.7, 0.2), 4: (1, 0.7, 0.2), 5: (0.4, 0.95, 1),
    6: (1, 0.35, 0.15), 7: (1, 0.85, 0.3), 8: (0.5, 1, 0.5), 9: (1, 0.55, 0.2), 10: (1, 0.55, 0.2),
    11: (0.6, 0.85, 1), 12: (1, 1, 1), 13: (0.3, 1, 1), 14: (1, 1, 0.8), 15: (0.5, 0.7, 1),
    16: (1, 1, 0.8), 17: (1, 0.2, 0.2), 18: (0.85, 0.6, 1),
}
GOLD = (1, 0.85, 0.4)
WHITE = (1, 1, 1)
RAINBOW = [(1, 0.2, 0.2), (1, 1, 0.2), (0.3, 1, 0.3), (0.3, 0.4, 1), (0.75, 0.3, 1)]

# The bonus kinds by the shape of their effect.
ROW_KINDS = {1, 14}
COLUMN_KINDS = {2, 7, 16}
CROSS_KINDS = {3, 9}
DIAGONAL_KINDS = {4, 10, 18}
BOMB_KINDS = {6, 17}
SEEKER_KINDS = {5, 11, 13, 15}
FLYING_KINDS = {5} | set(range(7, 19))


def num(v):
    if isinstance(v, int):
        return str(v)
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def rgb(c):
    return " ".join(num(x) for x in c)


def turned(dx, dy, degrees):
    """The direction turned by degrees, clockwise on screen (y points down)."""
    a = math.radians(degrees)
    return (round(dx * math.cos(a) - dy * math.sin(a), 3), round(dx * math.sin(a) + dy * math.cos(a), 3))


def fan(dx, dy, width):
    """VelocityDir and ScatterAngle of a fan of the given width centred on (dx, dy)."""
    x, y = turned(dx, dy, -width / 2)
    return {"VelocityDir": f"{num(x)} {num(y)}", "ScatterAngle": f"{num(width)} 0"}


def curve(*pairs):
    """A curve from (value, time) pairs."""
    return f"{len(pairs)} " + " ".join(f"{num(v)} {num(t)}" for v, t in pairs)


def colours(*keys):
    """A colour curve from (rgb, alpha, time) keys."""
    return f"{len(keys)} " + " ".join(f"{rgb(c)} {num(a)} {num(t)}" for c, a, t in keys)


def fade(c, start, mid, mid_time=0.5):
    """Colour c fading in from alpha start to mid and out to 0."""
    return colours((c, start, 0), (c, mid, mid_time), (c, 0, 1))


def rainbow(alpha):
    n = len(RAINBOW)
    return colours(*[(c, alpha if i < n - 1 else 0, i / (n - 1)) for i, c in enumerate(RAINBOW)])


def emitter(**keys):
    missing = [k for k in REQUIRED if k not in keys]
    unknown = [k for k in keys if k not in ORDER]
    if missing or unknown:
        raise SystemExit(f"emitter with missing {missing} or unknown {unknown}")
    lines = ["Emitter"] + [f"{k} {keys[k]}" for k in ORDER if k in keys]
    return "\n".join(lines) + "\n"


# Templates --------------------------------------------------------------------------------


def burst(tex, n, r, v, life, s0, s1, c, **more):
    """A one-shot burst on a ball."""
    keys = dict(
        Texture=tex, UseCycle=1, SingleEmit=1, EmitsPerCycle=1, EmitInterval=0.01, CycleInterval=1,
        ParticlesPerEmit=n, EmitterType=2, Radius=r, ShiftX=32, ShiftY=32,
        VelocityDir="0 -1", ScatterAngle="360 0", Velocity=v, VelocityVariation=40,
        VelocityOverLife=curve((1, 0), (0.15, 1)), PartLifeTime=life, PartRandomness=30,
        SizeOverLife=curve((s0, 0), (s1, 0.3), (0.5, 1)), SizeVariation=30,
        SpinOverLife=curve((0.5, 0)), SpinVariation=100,
        PartColor=colours((WHITE, 1, 0), (c, 1, 0.25), (c, 0, 1)), PartMass=curve((0, 0)),
    )
    keys.update(more)
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


def mark(tex, ei, r, v, life, smax, c, **more):
    """Continuous and bound to the ball: bonus marks, target glows."""
    keys = dict(
        Texture=tex, EmitInterval=ei, ParticlesPerEmit=1, EmitterType=2, Radius=r, ShiftX=32, ShiftY=32,
        BindToEmitter=1, VelocityDir="0 -1", ScatterAngle="360 0", Velocity=v,
        PartLifeTime=life, PartRandomness=20, SizeOverLife=curve((1, 0), (smax, 0.5), (1, 1)),
        SpinOverLife=curve((0.3, 0)), SpinVariation=100, PartColor=fade(c, 0, 1, 0.4),
        PartMass=curve((0, 0)),
    )
    keys.update(more)
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


def trail(tex, sh, n, v, life, s0, s1, c, **more):
    """Continuous and unbound: left behind a moving sprite."""
    keys = dict(
        Texture=tex, EmitInterval=0.03, ParticlesPerEmit=n, ShiftX=sh, ShiftY=sh,
        VelocityDir="0 -1", ScatterAngle="360 0", Velocity=v, VelocityVariation=50,
        PartLifeTime=life, PartRandomness=25, SizeOverLife=curve((s0, 0), (s1, 1)),
        PartColor=colours((c, 1, 0), (c, 0.8, 0.5), (c, 0, 1)), PartMass=curve((0, 0)),
    )
    keys.update(more)
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


def area(tex, x0, y0, dx, dy, direction, width, v, wobble, ei, n, life, size, c, alpha, force=(0, 0), **more):
    """A screen-space band for effects placed at (0, 0)."""
    keys = dict(
        Texture=tex, EmitInterval=ei, ParticlesPerEmit=n, EmitterType=1, ShiftX=x0, ShiftY=y0,
        Point=f"{num(dx)} {num(dy)}", Velocity=v, VelocityVariation=40,
        MotionOverLife=curve((wobble, 0)), MotionVariation=50, PartLifeTime=life, PartRandomness=30,
        SizeOverLife=curve((size, 0), (size * 1.2, 0.5), (size, 1)), SizeVariation=30,
        PartColor=fade(c, 0, alpha), Force=f"{num(force[0])} {num(force[1])}",
        # Mass 1 lets the force act; mass 0 switches it off.
        PartMass=curve((1, 0)) if force != (0, 0) else curve((0, 0)),
    )
    keys.update(fan(direction[0], direction[1], width))
    keys.update(more)
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


def ring(c, life=0.35, size=(10, 40), **more):
    """An expanding ring on the ball centre."""
    keys = burst("ring.png", 1, 0, 0, life, 0, 0, c, SizeOverLife=curve((size[0], 0), (size[1], 1)),
                 SizeVariation=0, EmitterType=0, VelocityVariation=0)
    keys.update(more)
    return keys


# Recipes ----------------------------------------------------------------------------------

AXES = {"right": (1, 0), "left": (-1, 0), "down": (0, 1), "up": (0, -1)}
DIAGONALS = [(0.707, 0.707), (-0.707, -0.707), (0.707, -0.707), (-0.707, 0.707)]


def directions_of(kind):
    if kind in ROW_KINDS:
        return [AXES["right"], AXES["left"]]
    if kind in COLUMN_KINDS:
        return [AXES["down"], AXES["up"]]
    if kind in CROSS_KINDS:
        return list(AXES.values())
    if kind in DIAGONAL_KINDS:
        return DIAGONALS
    return []


def bonus_mark(kind):
    c = KIND_RGB[kind]
    colour = rainbow(1) if kind == 12 else fade(c, 0, 1, 0.4)
    dirs = directions_of(kind)
    if dirs:
        # The shape's arms share the particle budget of one mark.
        ei = 0.12 * len(dirs)
        return [mark("star4.png", ei, 0, 30, 0.7, 5, c, PartColor=colour,
                     VelocityDir=f"{num(dx)} {num(dy)}", ScatterAngle="0 0") for dx, dy in dirs]
    out = [mark("star4.png", 0.2 if kind in BOMB_KINDS else 0.12, 24, 10, 0.7, 5, c, PartColor=colour)]
    if kind in BOMB_KINDS:
        # The fuse: a spark climbing from the bomb's top right.
        out.append(mark("spark.png", 0.15, 2, 40, 0.4, 3, (1, 0.8, 0.3), ShiftX=44, ShiftY=14,
                        **fan(0, -1, 30)))
    return out


def bonus_central(kind):
    c = KIND_RGB[kind]
    if kind in (14, 16):
        spin = dict(SpinOverLife=curve((0.25, 0)), SpinVariation=0) if kind == 16 else dict(
            SpinOverLife=curve((0, 0)), SpinVariation=0)
        return [burst("streak.png", 4, 0, 900, 0.5, 14, 10, c, EmitterType=0, VelocityVariation=20,
                      **fan(dx, dy, 6), **spin) for dx, dy in directions_of(kind)]
    if kind in ROW_KINDS | COLUMN_KINDS:
        return [burst("spark.png", 7, 4, 260, 0.6, 7, 3, c, **fan(dx, dy, 30)) for dx, dy in directions_of(kind)]
    if kind in CROSS_KINDS | DIAGONAL_KINDS:
        return [burst("spark.png", 4, 4, 260, 0.6, 7, 3, c, **fan(dx, dy, 30)) for dx, dy in directions_of(kind)]
    if kind in BOMB_KINDS:
        v = 200 if kind == 6 else 260
        grey = (0.3, 0.3, 0.3)
        return [
            burst("spark.png", 24, 8, v, 0.6, 8, 3, c),
            burst("smoke.png", 6, 10, v * 0.3, 0.8, 14, 26, grey, IsUseDarkShading=1,
                  PartColor=colours((grey, 0.8, 0), (grey, 0.6, 0.4), (grey, 0, 1))),
        ]
    if kind in SEEKER_KINDS:
        return [ring(c, life=0.45, size=(8, 48)), burst("spark.png", 12, 8, 180, 0.6, 6, 2, c)]
    if kind == 8:
        # Two colours swirling out of the ball.
        return [burst("spark.png", 7, 10, 120, 0.7, 6, 2, col, MotionOverLife=curve((3, 0)), MotionVariation=50)
                for col in (c, (1, 1, 0.6))]
    if kind == 12:
        return [ring(c, life=0.5, size=(8, 48), PartColor=rainbow(1)),
                burst("spark.png", 12, 8, 180, 0.6, 6, 2, c, PartColor=rainbow(1))]
    raise SystemExit(f"no central recipe for kind {kind}")


def bonus_final(kind):
    tex = "shard.png" if kind in (11, 15) else "spark.png"
    colour = rainbow(1) if kind == 12 else colours((WHITE, 1, 0), (KIND_RGB[kind], 1, 0.25), (KIND_RGB[kind], 0, 1))
    return [burst(tex, 10, 6, 120, 0.5, 6, 2, KIND_RGB[kind], PartColor=colour)]


def bonus_other(kind):
    c = KIND_RGB[kind]
    colour = rainbow(0.6) if kind == 12 else fade(c, 0, 0.6, 0.4)
    return [mark("glow.png", 0.08, 0, 0, 0.4, 26, c, PartColor=colour)]


def bonus_flying(kind):
    c = KIND_RGB[kind]
    colour = rainbow(1) if kind == 12 else colours((c, 1, 0), (c, 0.8, 0.5), (c, 0, 1))
    if kind in (14, 16, 18):
        spin = curve((0.25, 0)) if kind == 16 else curve((0, 0))
        return [trail("streak.png", 32, 2, 15, 0.35, 8, 1, c, SpinOverLife=spin, SpinVariation=0, PartColor=colour)]
    return [trail("spark.png", 32, 2, 15, 0.35, 8, 1, c, PartColor=colour)]


def firework_burst(tex, n, v, life, s0, s1, c, **more):
    keys = dict(
        Texture=tex, UseCycle=1, SingleEmit=1, EmitsPerCycle=1, EmitInterval=0.01, CycleInterval=1,
        ParticlesPerEmit=n, EmitterType=0, VelocityDir="0 -1", ScatterAngle="360 0", Velocity=v,
        VelocityVariation=35, VelocityOverLife=curve((1, 0), (0.3, 1)), PartLifeTime=life,
        PartRandomness=30, SizeOverLife=curve((s0, 0), (s1, 1)), SizeVariation=20,
        PartColor=colours((WHITE, 1, 0), (c, 1, 0.3), (c, 0, 1)), Force="0 120",
        PartMass=curve((1, 0)),
    )
    keys.update(more)
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


def sparkler(direction, c=GOLD):
    keys = dict(
        Texture="spark.png", EmitInterval=0.03, ParticlesPerEmit=4, EmitterType=0,
        VelocityDir=f"{num(direction[0])} {num(direction[1])}", ScatterAngle="40 0", Velocity=260,
        VelocityVariation=30, PartLifeTime=0.9, PartRandomness=30, SizeOverLife=curve((3, 0), (1, 1)),
        SizeVariation=20, PartColor=colours((WHITE, 1, 0), (c, 1, 0.3), (c, 0, 1)), Force="0 350",
        PartMass=curve((1, 0)),
    )
    return {k: num(v) if isinstance(v, (int, float)) else v for k, v in keys.items()}


UP_FAN = (-0.342, -0.94)
LEFT_FAN = (-0.77, -0.64)
RIGHT_FAN = (0.34, -0.94)


def all_files():
    files = {}
    for n, c in enumerate(STYLE_RGB):
        files[f"fx_match3_{n}.fx"] = [burst("spark.png", 14, 8, 160, 0.6, 7, 3, c), ring(c)]
        files[f"fx_bonusgame_{n}.fx"] = [burst("star4.png", 10, 20, 60, 0.7, 6, 2, c), ring(c)]
    for k in range(1, 19):
        files[f"fx_bonusmark_{k}.fx"] = bonus_mark(k)
        files[f"bonus_{k}_central.fx"] = bonus_central(k)
        files[f"bonus_{k}_final.fx"] = bonus_final(k)
        # Kinds 1, 2, 3, 4 and 6 hit their targets at once and never fly; their files are
        # written all the same, for hand-edited tables.
        files[f"bonus_{k}_other.fx"] = bonus_other(k)
        files[f"bonus_{k}_flying.fx"] = bonus_flying(k)
    files["fx_BonusFlyer.fx"] = [trail("spark.png", 32, 1, 10, 0.3, 5, 1, (1, 0.95, 0.6))]
    files["fx_plate_explode_1.fx"] = [burst("shard.png", 12, 8, 180, 0.7, 6, 3, (0.8, 0.95, 1), Force="0 300",
                                            PartMass=curve((1, 0)))]
    files["fx_plate_explode_2.fx"] = [burst("shard.png", 10, 8, 160, 0.6, 5, 3, (0.65, 0.8, 1), Force="0 300",
                                            PartMass=curve((1, 0)))]
    files["fx_plate_explode_3.fx"] = [burst("chip.png", 10, 8, 160, 0.6, 5, 3, (0.7, 0.7, 0.7), Force="0 400",
                                            IsUseDarkShading=1, PartMass=curve((1, 0)),
                                            PartColor=colours(((0.7, 0.7, 0.7), 1, 0), ((0.6, 0.6, 0.6), 1, 0.6),
                                                              ((0.5, 0.5, 0.5), 0, 1)))]
    files["fx_smokedeel.fx"] = [trail("smoke.png", 0, 1, 8, 0.5, 4, 10, (0.9, 0.9, 0.9), IsUseDarkShading=1,
                                      PartColor=colours(((0.9, 0.9, 0.9), 0.5, 0), ((0.9, 0.9, 0.9), 0, 1)))]
    files["star.fx"] = [trail("star4.png", 0, 1, 5, 0.6, 9, 2, (1, 1, 0.6))]

    confetti = colours(((1, 0.3, 0.3), 1, 0), ((1, 0.9, 0.3), 1, 0.25), ((0.3, 1, 0.4), 1, 0.5),
                       ((0.3, 0.6, 1), 1, 0.75), ((0.9, 0.4, 1), 0, 1))
    files["fx_gamewin.fx"] = [
        area("confetti.png", 0, 610, 800, 0, (0, -1), 30, 420, 1, 0.05, 2, 2.5, 4, WHITE, 1, force=(0, 260),
             PartColor=confetti, SpinOverLife=curve((0, 0), (3, 1)), SpinVariation=100),
        area("petal.png", 0, -20, 800, 0, (0, 1), 20, 40, 1.5, 0.3, 1, 10, 6, (1, 0.7, 0.8), 0.9, force=(0, 10),
             SpinOverLife=curve((0, 0), (2, 1)), SpinVariation=100),
    ]
    files["fx_gamelose.fx"] = [area("smoke.png", 0, -30, 800, 0, (0, 1), 0, 40, 1, 0.15, 1, 6, 30,
                                    (0.5, 0.5, 0.5), 0.35, IsUseDarkShading=1)]
    files["fx_wait1.fx"] = [area("star4.png", 150, 560, 500, 0, (0, -1), 20, 30, 2, 0.1, 1, 3, 4, GOLD, 0.8)]
    files["fx_placebonushere.fx"] = [mark("star4.png", 0.1, 34, 10, 0.8, 6, GOLD, ShiftX=40, ShiftY=40,
                                          BindToEmitter=0)]

    files["fx_drops.fx"] = [area("drop.png", 0, 0, 30, 0, (0, 1), 0, 20, 0, 0.7, 1, 1.2, 4, (0.7, 0.85, 1), 0.9,
                                 force=(0, 500), SizeOverLife=curve((4, 0)))]
    files["flicker_01_big.fx"] = [{
        "Texture": "glow.png", "EmitInterval": "0.15", "ParticlesPerEmit": "1", "EmitterType": "2",
        "Radius": "330", "Velocity": "0", "PartLifeTime": "0.25", "PartRandomness": "20",
        "SizeOverLife": curve((0, 0), (120, 0.3), (0, 1)), "PartColor": colours((WHITE, 0.25, 0), (WHITE, 0.25, 1)),
        "PartMass": curve((0, 0)),
    }]
    files["svecha_gold.fx"] = [sparkler(UP_FAN)]
    files["svecha_left_gold.fx"] = [sparkler(LEFT_FAN)]
    files["svecha_left_grin.fx"] = [sparkler(LEFT_FAN, (0.4, 1, 0.4))]
    files["svecha_right_gold.fx"] = [sparkler(RIGHT_FAN)]
    files["salut_blue.fx"] = [firework_burst("spark.png", 90, 220, 1.6, 4, 1.5, (0.35, 0.5, 1))]
    files["salut_gold.fx"] = [firework_burst("spark.png", 90, 220, 1.6, 4, 1.5, GOLD)]
    files["salut_red.fx"] = [firework_burst("spark.png", 90, 220, 1.6, 4, 1.5, (1, 0.25, 0.2))]
    files["salut_sinii.fx"] = [
        firework_burst("spark.png", 80, 220, 1.6, 4, 1.5, (0.3, 0.3, 1)),
        firework_burst("star4.png", 10, 160, 0.8, 3, 1, WHITE, BurstSize=3, BurstDelay=0.15),
    ]
    files["salut_01.fx"] = [firework_burst("spark.png", 40, 220, 1.6, 4, 1.5, c)
                            for c in ((1, 0.25, 0.2), (0.35, 1, 0.35), (0.35, 0.5, 1))]
    files["salut_02.fx"] = [firework_burst("star4.png", 70, 200, 2.2, 4, 1, (0.85, 0.9, 1),
                                           MotionOverLife=curve((2, 0)), MotionVariation=50)]
    files["salut_cazual_01.fx"] = [firework_burst("spark.png", 40, 150, 1.4, 4, 1.5, (1, 0.45, 0.8),
                                                  VelocityVariation=5)]
    files["salut_cazual_02.fx"] = [
        firework_burst("spark.png", 50, 200, 1.5, 4, 1.5, (0.3, 0.95, 1)),
        firework_burst("spark.png", 25, 140, 1.2, 3, 1, WHITE, BurstSize=2, BurstDelay=0.3),
    ]
    for name, direction in (("salut_svecha", UP_FAN), ("salut_svecha_left", LEFT_FAN),
                            ("salut_svecha_right", RIGHT_FAN)):
        files[f"{name}.fx"] = [sparkler(direction), firework_burst("spark.png", 30, 200, 1.4, 4, 1.5, GOLD)]

    files["fx_lvl_meadow.fx"] = [area("spark.png", 40, 600, 640, 0, (0, -1), 20, 25, 2, 0.25, 1, 7, 2,
                                      (1, 1, 0.6), 0.6)]
    files["fx_lvl_forest.fx"] = [area("petal.png", 0, -20, 800, 0, (0.2, 1), 10, 40, 1.5, 0.5, 1, 10, 7,
                                      (1, 0.55, 0.2), 0.9, SpinOverLife=curve((0, 0), (2, 1)), SpinVariation=100)]
    files["fx_lvl_pond.fx"] = [area("bubble.png", 40, 600, 650, 0, (0, -1), 10, 45, 1, 0.35, 1, 9, 5,
                                    (0.5, 0.9, 1), 0.5)]
    files["fx_lvl_hills.fx"] = [area("spark.png", -10, 40, 0, 540, (1, 0), 10, 120, 1, 0.2, 1, 7, 1.5,
                                     (1, 0.95, 0.85), 0.35)]
    night = area("star4.png", 370, 310, 0, 0, (0, -1), 360, 10, 3, 0.3, 1, 5, 3, (0.75, 1, 0.3), 1,
                 EmitterType=2, Radius=300, VelocityDir="0 -1", ScatterAngle="360 0")
    del night["Point"]
    files["fx_lvl_night.fx"] = [night]
    files["fx_lvl_cave.fx"] = [area("drop.png", 40, 40, 650, 0, (0, 1), 0, 10, 0, 0.8, 1, 1.2, 4, (0.6, 0.8, 1),
                                    0.8, force=(0, 500), SizeOverLife=curve((4, 0)))]
    # A flake crosses the screen in about 15 s; one every 0.4 s keeps about 40 alive.
    files["fx_lvl_sky.fx"] = [area("flake.png", 0, -20, 800, 0, (0.1, 1), 10, 35, 1, 0.4, 1, 15, 4, WHITE, 0.9,
                                   SpinOverLife=curve((0, 0), (1, 1)), SpinVariation=100)]
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "data", "fx")
    os.makedirs(folder, exist_ok=True)
    files = all_files()
    for name, emitters in sorted(files.items()):
        text = "".join(emitter(**e) for e in emitters)
        with open(os.path.join(folder, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
    print(f"{len(files)} effect files")


if __name__ == "__main__":
    main()
