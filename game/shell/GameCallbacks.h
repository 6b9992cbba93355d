#pragma once
// The game's four callbacks for the application framework. They live in the game library and
// the one Application object in main/main.cpp, so test programs that link the game get no
// second Application.

class PckSprite;

// The mouse cursor's sprite, made by GameInit and deleted by GameShutdown.
extern PckSprite* CursorSprite;

int GamePreInit();
int GameInit();
int GameFrame();
int GameShutdown();
