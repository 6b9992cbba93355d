Emitter
Texture glow.png
EmitInterval 0.15
ParticlesPerEmit 1
EmitterType 2
Radius 330
Velocity 0
PartLifeTime 0.25
PartRandomness 20
SizeOverLife 3 0 0 120 0.3 0 1
PartColor 2 1 1 1 0.25 0 1 1 1 0.25 1
PartMass 1 0 0
