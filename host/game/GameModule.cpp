// The sample game-script module. The game's own classes register here with the engine's
// class factory once the game-script bridge exists.
