"""Particle definitions in the common XML property-list format.

Every definition carries the full key set (gravity and radial emitter fields, colours with variances,
blend functions as GL enums: 770 source alpha, 771 one minus source alpha, 1 one). A duration of -1 emits
until stopped; every one-shot effect has a short duration, so it ends by itself."""

SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE = 770, 771, 1


def definition(**over):
    d = {
        "maxParticles": 50, "duration": 0.2, "emitterType": 0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.2,
        "speed": 100.0, "speedVariance": 20.0, "angle": 90.0, "angleVariance": 360.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "startParticleSize": 24.0, "startParticleSizeVariance": 6.0,
        "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0, "rotationEnd": 0.0, "rotationEndVariance": 180.0,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0, "startColorVarianceBlue": 0.0,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0, "finishColorAlpha": 0.0,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": SRC_ALPHA, "blendFuncDestination": ONE,
        "textureFileName": "fx_star.png",
    }
    d.update(over)
    # particles born per second: enough to keep maxParticles alive over one lifespan
    d["emissionRate"] = float(d["maxParticles"]) / d["particleLifespan"]
    return d


def colour(prefix, rgba, variance=(0, 0, 0, 0)):
    keys = ("Red", "Green", "Blue", "Alpha")
    out = {f"{prefix}Color{k}": float(v) for k, v in zip(keys, rgba)}
    out.update({f"{prefix}ColorVariance{k}": float(v) for k, v in zip(keys, variance)})
    return out


SPARKLE_COLOURS = [(1.0, 0.85, 0.2), (1.0, 0.45, 0.75), (0.35, 0.85, 1.0), (0.5, 1.0, 0.45)]


def sky():
    """Gentle drifting twinkles over the menus, forever (shown at scale 1.7 from the screen's centre)."""
    return definition(maxParticles=40, duration=-1.0, particleLifespan=4.0, particleLifespanVariance=1.0,
                      speed=18.0, speedVariance=8.0, angle=90.0, angleVariance=30.0, gravityy=2.0,
                      startParticleSize=18.0, startParticleSizeVariance=8.0, finishParticleSize=6.0,
                      sourcePositionVariancex=230.0, sourcePositionVariancey=300.0,
                      rotationEnd=90.0,
                      **colour("start", (1, 1, 0.85, 0.75), (0, 0, 0.15, 0.2)), **colour("finish", (1, 1, 1, 0)))


def sparkel(k):
    r, g, b = SPARKLE_COLOURS[k - 1]
    return definition(maxParticles=60, duration=0.2, particleLifespan=0.9, particleLifespanVariance=0.3,
                      speed=190.0, speedVariance=70.0, gravityy=-160.0, startParticleSize=34.0,
                      startParticleSizeVariance=10.0, finishParticleSize=2.0,
                      sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
                      **colour("start", (r, g, b, 1), (0.1, 0.1, 0.1, 0)), **colour("finish", (1, 1, 1, 0)))


def grow():
    """The spray's mist at the nozzle, forever while the spray is held."""
    return definition(maxParticles=70, duration=-1.0, particleLifespan=0.55, particleLifespanVariance=0.15,
                      speed=140.0, speedVariance=40.0, angle=90.0, angleVariance=22.0, gravityy=-60.0,
                      startParticleSize=12.0, startParticleSizeVariance=4.0, finishParticleSize=42.0,
                      finishParticleSizeVariance=10.0, sourcePositionVariancex=4.0, sourcePositionVariancey=2.0,
                      blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName="fx_soft.png",
                      **colour("start", (0.85, 0.95, 1, 0.7)), **colour("finish", (1, 1, 1, 0)))


def phase_complete():
    """The big celebration: a wide, many-coloured fountain."""
    return definition(maxParticles=260, duration=0.6, particleLifespan=1.6, particleLifespanVariance=0.4,
                      speed=380.0, speedVariance=120.0, angle=90.0, angleVariance=70.0, gravityy=-320.0,
                      startParticleSize=38.0, startParticleSizeVariance=12.0, finishParticleSize=8.0,
                      sourcePositionVariancex=40.0, sourcePositionVariancey=10.0, tangentialAcceleration=20.0,
                      tangentialAccelVariance=60.0,
                      **colour("start", (0.7, 0.6, 0.5, 1), (0.3, 0.4, 0.5, 0)), **colour("finish", (1, 1, 1, 0)))


def new_event():
    """The small celebration: a quick golden ring of twinkles."""
    return definition(maxParticles=60, duration=0.25, particleLifespan=0.8, particleLifespanVariance=0.2,
                      speed=210.0, speedVariance=50.0, gravityy=-120.0, startParticleSize=30.0,
                      startParticleSizeVariance=8.0, finishParticleSize=4.0, radialAcceleration=-80.0,
                      **colour("start", (1, 0.9, 0.35, 1), (0, 0.1, 0.3, 0)), **colour("finish", (1, 1, 1, 0)))


def fruit_cutting():
    """A short splash of drops; the game gives it the texture of the colour that broke."""
    return definition(maxParticles=30, duration=0.15, particleLifespan=0.7, particleLifespanVariance=0.2,
                      speed=260.0, speedVariance=80.0, angle=90.0, angleVariance=80.0, gravityy=-700.0,
                      startParticleSize=30.0, startParticleSizeVariance=8.0, finishParticleSize=10.0,
                      blendFuncDestination=ONE_MINUS_SRC_ALPHA, textureFileName="Particle_Obj_1.png",
                      **colour("start", (1, 1, 1, 1)), **colour("finish", (1, 1, 1, 0)))


RECIPES = {
    "SkyParticle.plist": sky,
    "GROW_PARTICLE.plist": grow,
    "PhaseCompleteParticle.plist": phase_complete,
    "New_Event_Complete.plist": new_event,
    "Fruit_CuttingNew.plist": fruit_cutting,
}
RECIPES.update({f"sparkel{k}.plist": (lambda k=k: sparkel(k)) for k in range(1, 5)})
