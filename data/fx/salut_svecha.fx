Emitter
Texture spark.png
EmitInterval 0.03
ParticlesPerEmit 4
EmitterType 0
VelocityDir -0.342 -0.94
ScatterAngle 40 0
Velocity 260
VelocityVariation 30
PartLifeTime 0.9
PartRandomness 30
SizeOverLife 2 3 0 1 1
SizeVariation 20
PartColor 3 1 1 1 1 0 1 0.85 0.4 1 0.3 1 0.85 0.4 0 1
Force 0 350
PartMass 1 1 0
Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 30
EmitterType 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 200
VelocityVariation 35
VelocityOverLife 2 1 0 0.3 1
PartLifeTime 1.4
PartRandomness 30
SizeOverLife 2 4 0 1.5 1
SizeVariation 20
PartColor 3 1 1 1 1 0 1 0.85 0.4 1 0.3 1 0.85 0.4 0 1
Force 0 120
PartMass 1 1 0
