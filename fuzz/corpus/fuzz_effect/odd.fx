Velocity 5 Sparkle 1 2 Emitter SpinOverLife 3 1 0 2 0.5 3 1 PartLifeTime 0 PartRandomness 100
