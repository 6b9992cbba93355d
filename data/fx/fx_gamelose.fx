Emitter
Texture smoke.png
IsUseDarkShading 1
EmitInterval 0.15
ParticlesPerEmit 1
EmitterType 1
Point 800 0
ShiftX 0
ShiftY -30
VelocityDir 0 1
ScatterAngle 0 0
Velocity 40
VelocityVariation 40
MotionOverLife 1 1 0
MotionVariation 50
PartLifeTime 6
PartRandomness 30
SizeOverLife 3 30 0 36 0.5 30 1
SizeVariation 30
PartColor 3 0.5 0.5 0.5 0 0 0.5 0.5 0.5 0.35 0.5 0.5 0.5 0.5 0 1
Force 0 0
PartMass 1 0 0
