Emitter
Texture star4.png
EmitInterval 0.3
ParticlesPerEmit 1
EmitterType 2
Radius 300
ShiftX 370
ShiftY 310
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 10
VelocityVariation 40
MotionOverLife 1 3 0
MotionVariation 50
PartLifeTime 5
PartRandomness 30
SizeOverLife 3 3 0 3.6 0.5 3 1
SizeVariation 30
PartColor 3 0.75 1 0.3 0 0 0.75 1 0.3 1 0.5 0.75 1 0.3 0 1
Force 0 0
PartMass 1 0 0
