Emitter
Texture glow.png
EmitInterval 0.08
ParticlesPerEmit 1
EmitterType 2
Radius 0
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 0
PartLifeTime 0.4
PartRandomness 20
SizeOverLife 3 1 0 26 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 1 0.95 0.4 0 0 1 0.95 0.4 0.6 0.4 1 0.95 0.4 0 1
PartMass 1 0 0
