Emitter
Texture confetti.png
EmitInterval 0.05
ParticlesPerEmit 2
EmitterType 1
Point 800 0
ShiftX 0
ShiftY 610
VelocityDir -0.259 -0.966
ScatterAngle 30 0
Velocity 420
VelocityVariation 40
MotionOverLife 1 1 0
MotionVariation 50
PartLifeTime 2.5
PartRandomness 30
SizeOverLife 3 4 0 4.8 0.5 4 1
SizeVariation 30
SpinOverLife 2 0 0 3 1
SpinVariation 100
PartColor 5 1 0.3 0.3 1 0 1 0.9 0.3 1 0.25 0.3 1 0.4 1 0.5 0.3 0.6 1 1 0.75 0.9 0.4 1 0 1
Force 0 260
PartMass 1 1 0
Emitter
Texture petal.png
EmitInterval 0.3
ParticlesPerEmit 1
EmitterType 1
Point 800 0
ShiftX 0
ShiftY -20
VelocityDir 0.174 0.985
ScatterAngle 20 0
Velocity 40
VelocityVariation 40
MotionOverLife 1 1.5 0
MotionVariation 50
PartLifeTime 10
PartRandomness 30
SizeOverLife 3 6 0 7.2 0.5 6 1
SizeVariation 30
SpinOverLife 2 0 0 2 1
SpinVariation 100
PartColor 3 1 0.7 0.8 0 0 1 0.7 0.8 0.9 0.5 1 0.7 0.8 0 1
Force 0 10
PartMass 1 1 0
