Emitter
Texture spark.png
EmitInterval 0.03
ParticlesPerEmit 2
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 15
VelocityVariation 50
PartLifeTime 0.35
PartRandomness 25
SizeOverLife 2 8 0 1 1
PartColor 3 0.3 1 1 1 0 0.3 1 1 0.8 0.5 0.3 1 1 0 1
PartMass 1 0 0
