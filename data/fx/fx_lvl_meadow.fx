Emitter
Texture spark.png
EmitInterval 0.25
ParticlesPerEmit 1
EmitterType 1
Point 640 0
ShiftX 40
ShiftY 600
VelocityDir -0.174 -0.985
ScatterAngle 20 0
Velocity 25
VelocityVariation 40
MotionOverLife 1 2 0
MotionVariation 50
PartLifeTime 7
PartRandomness 30
SizeOverLife 3 2 0 2.4 0.5 2 1
SizeVariation 30
PartColor 3 1 1 0.6 0 0 1 1 0.6 0.6 0.5 1 1 0.6 0 1
Force 0 0
PartMass 1 0 0
