Emitter
Texture bubble.png
EmitInterval 0.35
ParticlesPerEmit 1
EmitterType 1
Point 650 0
ShiftX 40
ShiftY 600
VelocityDir -0.087 -0.996
ScatterAngle 10 0
Velocity 45
VelocityVariation 40
MotionOverLife 1 1 0
MotionVariation 50
PartLifeTime 9
PartRandomness 30
SizeOverLife 3 5 0 6 0.5 5 1
SizeVariation 30
PartColor 3 0.5 0.9 1 0 0 0.5 0.9 1 0.5 0.5 0.5 0.9 1 0 1
Force 0 0
PartMass 1 0 0
