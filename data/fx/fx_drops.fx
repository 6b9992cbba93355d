Emitter
Texture drop.png
EmitInterval 0.7
ParticlesPerEmit 1
EmitterType 1
Point 30 0
ShiftX 0
ShiftY 0
VelocityDir 0 1
ScatterAngle 0 0
Velocity 20
VelocityVariation 40
MotionOverLife 1 0 0
MotionVariation 50
PartLifeTime 1.2
PartRandomness 30
SizeOverLife 1 4 0
SizeVariation 30
PartColor 3 0.7 0.85 1 0 0 0.7 0.85 1 0.9 0.5 0.7 0.85 1 0 1
Force 0 500
PartMass 1 1 0
