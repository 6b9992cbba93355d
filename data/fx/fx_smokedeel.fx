Emitter
Texture smoke.png
IsUseDarkShading 1
EmitInterval 0.03
ParticlesPerEmit 1
ShiftX 0
ShiftY 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 8
VelocityVariation 50
PartLifeTime 0.5
PartRandomness 25
SizeOverLife 2 4 0 10 1
PartColor 2 0.9 0.9 0.9 0.5 0 0.9 0.9 0.9 0 1
PartMass 1 0 0
