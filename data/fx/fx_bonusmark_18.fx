Emitter
Texture star4.png
EmitInterval 0.48
ParticlesPerEmit 1
EmitterType 2
Radius 0
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir 0.707 0.707
ScatterAngle 0 0
Velocity 30
PartLifeTime 0.7
PartRandomness 20
SizeOverLife 3 1 0 5 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 0.85 0.6 1 0 0 0.85 0.6 1 1 0.4 0.85 0.6 1 0 1
PartMass 1 0 0
Emitter
Texture star4.png
EmitInterval 0.48
ParticlesPerEmit 1
EmitterType 2
Radius 0
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir -0.707 -0.707
ScatterAngle 0 0
Velocity 30
PartLifeTime 0.7
PartRandomness 20
SizeOverLife 3 1 0 5 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 0.85 0.6 1 0 0 0.85 0.6 1 1 0.4 0.85 0.6 1 0 1
PartMass 1 0 0
Emitter
Texture star4.png
EmitInterval 0.48
ParticlesPerEmit 1
EmitterType 2
Radius 0
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir 0.707 -0.707
ScatterAngle 0 0
Velocity 30
PartLifeTime 0.7
PartRandomness 20
SizeOverLife 3 1 0 5 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 0.85 0.6 1 0 0 0.85 0.6 1 1 0.4 0.85 0.6 1 0 1
PartMass 1 0 0
Emitter
Texture star4.png
EmitInterval 0.48
ParticlesPerEmit 1
EmitterType 2
Radius 0
ShiftX 32
ShiftY 32
BindToEmitter 1
VelocityDir -0.707 0.707
ScatterAngle 0 0
Velocity 30
PartLifeTime 0.7
PartRandomness 20
SizeOverLife 3 1 0 5 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 0.85 0.6 1 0 0 0.85 0.6 1 1 0.4 0.85 0.6 1 0 1
PartMass 1 0 0
