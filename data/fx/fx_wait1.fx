Emitter
Texture star4.png
EmitInterval 0.1
ParticlesPerEmit 1
EmitterType 1
Point 500 0
ShiftX 150
ShiftY 560
VelocityDir -0.174 -0.985
ScatterAngle 20 0
Velocity 30
VelocityVariation 40
MotionOverLife 1 2 0
MotionVariation 50
PartLifeTime 3
PartRandomness 30
SizeOverLife 3 4 0 4.8 0.5 4 1
SizeVariation 30
PartColor 3 1 0.85 0.4 0 0 1 0.85 0.4 0.8 0.5 1 0.85 0.4 0 1
Force 0 0
PartMass 1 0 0
