Emitter
Texture star4.png
EmitInterval 0.1
ParticlesPerEmit 1
EmitterType 2
Radius 34
ShiftX 40
ShiftY 40
BindToEmitter 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 10
PartLifeTime 0.8
PartRandomness 20
SizeOverLife 3 1 0 6 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 1 0.85 0.4 0 0 1 0.85 0.4 1 0.4 1 0.85 0.4 0 1
PartMass 1 0 0
