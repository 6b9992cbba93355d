Emitter
Texture star4.png
UseCycle 1
SingleEmit 1
EmitsPerCycle 1
EmitInterval 0.01
CycleInterval 1
ParticlesPerEmit 70
EmitterType 0
VelocityDir 0 -1
ScatterAngle 360 0
Velocity 200
VelocityVariation 35
VelocityOverLife 2 1 0 0.3 1
MotionOverLife 1 2 0
MotionVariation 50
PartLifeTime 2.2
PartRandomness 30
SizeOverLife 2 4 0 1 1
SizeVariation 20
PartColor 3 1 1 1 1 0 0.85 0.9 1 1 0.3 0.85 0.9 1 0 1
Force 0 120
PartMass 1 1 0
