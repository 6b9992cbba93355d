Emitter
Texture shard.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 10
EmitterType 2
Radius 8
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 160
VelocityVariation 40
VelocityOverLife 2 1 0 0.15 1
PartLifeTime 0.6
PartRandomness 30
SizeOverLife 3 5 0 3 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0.5 0
SpinVariation 100
PartColor 3 1 1 1 1 0 0.65 0.8 1 1 0.25 0.65 0.8 1 0 1
Force 0 300
PartMass 1 1 0
