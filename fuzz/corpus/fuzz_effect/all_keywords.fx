Emitter
 EmitInterval 0.12 ParticlesPerEmit 3 CycleInterval 1.5 CycleVariation 20 EmitsPerCycle 2
 UseCycle 1 SingleEmit 0 ScatterAngle 40 10 EmitterType 2 Point 30 -20 Radius 24
 PartLifeTime 0.7 PartRandomness 30 BurstSize 2 BurstDelay 0.05 BindToEmitter 1 Force 0 120
 ShiftX 32 ShiftY 32 VelocityDir -0.342 -0.940 Velocity 160 VelocityVariation 25
 VelocityOverLife 2 1 0 0.2 1 MotionOverLife 2 0 0 3 1 MotionVariation 50
 SpinOverLife 2 0 0 1.5 1 SpinVariation 40 SizeOverLife 3 7 0 5 0.5 3 1 SizeVariation 20
 PartColor 2 1 0.8 0.2 1 0 1 0.2 0 0 1 PartMass 1 1 0 IsUseDarkShading 0 ReColor 1
 Texture fx/spark.png
Emitter Texture ring.png ParticlesPerEmit 1 Velocity 0 PartLifeTime 0.35 SizeOverLife 2 10 0 40 1
 EmitterType 1 Point 200 0 IsUseDarkShading 1 PartMass 1 0 0
