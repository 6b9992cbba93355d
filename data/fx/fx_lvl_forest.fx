Emitter
Texture petal.png
EmitInterval 0.5
ParticlesPerEmit 1
EmitterType 1
Point 800 0
ShiftX 0
ShiftY -20
VelocityDir 0.286 0.979
ScatterAngle 10 0
Velocity 40
VelocityVariation 40
MotionOverLife 1 1.5 0
MotionVariation 50
PartLifeTime 10
PartRandomness 30
SizeOverLife 3 7 0 8.4 0.5 7 1
SizeVariation 30
SpinOverLife 2 0 0 2 1
SpinVariation 100
PartColor 3 1 0.55 0.2 0 0 1 0.55 0.2 0.9 0.5 1 0.55 0.2 0 1
Force 0 0
PartMass 1 0 0
