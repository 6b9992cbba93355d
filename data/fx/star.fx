Emitter
Texture star4.png
EmitInterval 0.03
ParticlesPerEmit 1
ShiftX 0
ShiftY 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 5
VelocityVariation 50
PartLifeTime 0.6
PartRandomness 25
SizeOverLife 2 9 0 2 1
PartColor 3 1 1 0.6 1 0 1 1 0.6 0.8 0.5 1 1 0.6 0 1
PartMass 1 0 0
