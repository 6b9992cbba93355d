Emitter
Texture flake.png
EmitInterval 0.4
ParticlesPerEmit 1
EmitterType 1
Point 800 0
ShiftX 0
ShiftY -20
VelocityDir 0.187 0.987
ScatterAngle 10 0
Velocity 35
VelocityVariation 40
MotionOverLife 1 1 0
MotionVariation 50
PartLifeTime 15
PartRandomness 30
SizeOverLife 3 4 0 4.8 0.5 4 1
SizeVariation 30
SpinOverLife 2 0 0 1 1
SpinVariation 100
PartColor 3 1 1 1 0 0 1 1 1 0.9 0.5 1 1 1 0 1
Force 0 0
PartMass 1 0 0
