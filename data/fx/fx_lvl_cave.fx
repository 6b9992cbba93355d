Emitter
Texture drop.png
EmitInterval 0.8
ParticlesPerEmit 1
EmitterType 1
Point 650 0
ShiftX 40
ShiftY 40
VelocityDir 0 1
ScatterAngle 0 0
Velocity 10
VelocityVariation 40
MotionOverLife 1 0 0
MotionVariation 50
PartLifeTime 1.2
PartRandomness 30
SizeOverLife 1 4 0
SizeVariation 30
PartColor 3 0.6 0.8 1 0 0 0.6 0.8 1 0.8 0.5 0.6 0.8 1 0 1
Force 0 500
PartMass 1 1 0
