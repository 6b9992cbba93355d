Emitter
Texture streak.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 4
EmitterType 0
Radius 0
ShiftX 32
ShiftY 32
VelocityDir 0.999 -0.052
ScatterAngle 6 0
Velocity 900
VelocityVariation 20
VelocityOverLife 2 1 0 0.15 1
PartLifeTime 0.5
PartRandomness 30
SizeOverLife 3 14 0 10 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0 0
SpinVariation 0
PartColor 3 1 1 1 1 0 1 1 0.8 1 0.25 1 1 0.8 0 1
PartMass 1 0 0
Emitter
Texture streak.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 4
EmitterType 0
Radius 0
ShiftX 32
ShiftY 32
VelocityDir -0.999 0.052
ScatterAngle 6 0
Velocity 900
VelocityVariation 20
VelocityOverLife 2 1 0 0.15 1
PartLifeTime 0.5
PartRandomness 30
SizeOverLife 3 14 0 10 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0 0
SpinVariation 0
PartColor 3 1 1 1 1 0 1 1 0.8 1 0.25 1 1 0.8 0 1
PartMass 1 0 0
