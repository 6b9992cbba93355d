Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 7
EmitterType 2
Radius 10
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 120
VelocityVariation 40
VelocityOverLife 2 1 0 0.15 1
MotionOverLife 1 3 0
MotionVariation 50
PartLifeTime 0.7
PartRandomness 30
SizeOverLife 3 6 0 2 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0.5 0
SpinVariation 100
PartColor 3 1 1 1 1 0 0.5 1 0.5 1 0.25 0.5 1 0.5 0 1
PartMass 1 0 0
Emitter
Texture spark.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 7
EmitterType 2
Radius 10
ShiftX 32
ShiftY 32
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 120
VelocityVariation 40
VelocityOverLife 2 1 0 0.15 1
MotionOverLife 1 3 0
MotionVariation 50
PartLifeTime 0.7
PartRandomness 30
SizeOverLife 3 6 0 2 0.3 0.5 1
SizeVariation 30
SpinOverLife 1 0.5 0
SpinVariation 100
PartColor 3 1 1 1 1 0 1 1 0.6 1 0.25 1 1 0.6 0 1
PartMass 1 0 0
