Emitter
Texture spark.png
ParticlesPerEmit 5
BurstSize 2 BurstDelay 0.05
EmitterType 2 Radius 20
PartColor 2 1 1 1 1 0 1 1 1 0 1
SizeOverLife 2 1.0 0 3.0 1
MotionOverLife 1 2 0
Force 0 50
UseCycle 1 EmitsPerCycle 3 SingleEmit 1
Emitter
EmitterType 1 Point 100 0 VelocityDir 1 0 ScatterAngle 30 10 IsUseDarkShading 1 BindToEmitter 1 PartMass 2 0 0 1000000 1
