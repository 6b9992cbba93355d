Emitter
Texture star4.png
EmitInterval 0.12
ParticlesPerEmit 1
EmitterType 2
Radius 24
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 10
PartLifeTime 0.7
PartRandomness 20
SizeOverLife 3 1 0 5 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 0.6 0.85 1 0 0 0.6 0.85 1 1 0.4 0.6 0.85 1 0 1
PartMass 1 0 0
