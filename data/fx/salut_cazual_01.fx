Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 40
EmitterType 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 150
VelocityVariation 5
VelocityOverLife 2 1 0 0.3 1
PartLifeTime 1.4
PartRandomness 30
SizeOverLife 2 4 0 1.5 1
SizeVariation 20
PartColor 3 1 1 1 1 0 1 0.45 0.8 1 0.3 1 0.45 0.8 0 1
Force 0 120
PartMass 1 1 0
