Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 50
EmitterType 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 200
VelocityVariation 35
VelocityOverLife 2 1 0 0.3 1
PartLifeTime 1.5
PartRandomness 30
SizeOverLife 2 4 0 1.5 1
SizeVariation 20
PartColor 3 1 1 1 1 0 0.3 0.95 1 1 0.3 0.3 0.95 1 0 1
Force 0 120
PartMass 1 1 0
Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 25
BurstSize 2
BurstDelay 0.3
EmitterType 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 140
VelocityVariation 35
VelocityOverLife 2 1 0 0.3 1
PartLifeTime 1.2
PartRandomness 30
SizeOverLife 2 3 0 1 1
SizeVariation 20
PartColor 3 1 1 1 1 0 1 1 1 1 0.3 1 1 1 0 1
Force 0 120
PartMass 1 1 0
