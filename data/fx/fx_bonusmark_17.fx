Emitter
Texture star4.png
EmitInterval 0.2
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
PartColor 3 1 0.2 0.2 0 0 1 0.2 0.2 1 0.4 1 0.2 0.2 0 1
PartMass 1 0 0
Emitter
Texture spark.png
EmitInterval 0.15
ParticlesPerEmit 1
EmitterType 2
Radius 2
ShiftX 44
ShiftY 14
BindToEmitter 1
VelocityDir -0.259 -0.966
ScatterAngle 30 0
Velocity 40
PartLifeTime 0.4
PartRandomness 20
SizeOverLife 3 1 0 3 0.5 1 1
SpinOverLife 1 0.3 0
SpinVariation 100
PartColor 3 1 0.8 0.3 0 0 1 0.8 0.3 1 0.4 1 0.8 0.3 0 1
PartMass 1 0 0
