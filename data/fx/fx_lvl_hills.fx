Emitter
Texture spark.png
EmitInterval 0.2
ParticlesPerEmit 1
EmitterType 1
Point 0 540
ShiftX -10
ShiftY 40
VelocityDir 0.996 -0.087
ScatterAngle 10 0
Velocity 120
VelocityVariation 40
MotionOverLife 1 1 0
MotionVariation 50
PartLifeTime 7
PartRandomness 30
SizeOverLife 3 1.5 0 1.8 0.5 1.5 1
SizeVariation 30
PartColor 3 1 0.95 0.85 0 0 1 0.95 0.85 0.35 0.5 1 0.95 0.85 0 1
Force 0 0
PartMass 1 0 0
