Emitter
Texture spark.png
EmitInterval 0.03
ParticlesPerEmit 1
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 10
VelocityVariation 50
PartLifeTime 0.3
PartRandomness 25
SizeOverLife 2 5 0 1 1
PartColor 3 1 0.95 0.6 1 0 1 0.95 0.6 0.8 0.5 1 0.95 0.6 0 1
PartMass 1 0 0
