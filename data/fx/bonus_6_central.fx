Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 24
EmitterType 2
Radius 8
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 200
VelocityVariation 40
VelocityOverLife 2 1 0 0.15 1
PartLifeTime 0.6
PartRandomness 30
SizeOverLife 3 8 0 3 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0.5 0
SpinVariation 100
PartColor 3 1 1 1 1 0 1 0.35 0.15 1 0.25 1 0.35 0.15 0 1
PartMass 1 0 0
Emitter
Texture smoke.png
IsUseDarkShading 1
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 6
EmitterType 2
Radius 10
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 60
VelocityVariation 40
VelocityOverLife 2 1 0 0.15 1
PartLifeTime 0.8
PartRandomness 30
SizeOverLife 3 14 0 26 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0.5 0
SpinVariation 100
PartColor 3 0.3 0.3 0.3 0.8 0 0.3 0.3 0.3 0.6 0.4 0.3 0.3 0.3 0 1
PartMass 1 0 0
