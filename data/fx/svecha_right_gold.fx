Emitter
Texture spark.png
EmitInterval 0.03
ParticlesPerEmit 4
EmitterType 0
VelocityDir 0.34 -0.94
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
