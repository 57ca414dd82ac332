#pragma once

#include <string>

// Colour is never the only cue in the arcade games: every colour of a game carries its own symbol,
// drawn into the wheels and rings and laid on the tinted ball, dot and needle. Symbols 1..6 are a ring,
// a triangle, a square, a diamond, a star and a cross; 0 means none.
inline constexpr int kColourSymbolCount = 6;

// Didiv Urez and Dodoro Rudado number their colours alike on every difficulty: colour k has symbol k.
int didivUrezSymbol(int colour);
int dodoroRudadoSymbol(int colour);
// Doruz Eriri's rings number one colour differently; its symbol follows the colour itself, so the
// same shade shows the same shape on every ring.
int doruzEririSymbol(int variant, int colour);

// "ColourSymbol_%d.png"; empty for no symbol.
std::string colourSymbolPicture(int symbol);
