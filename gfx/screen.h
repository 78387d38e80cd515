#pragma once
// The CGA mode-4 screen model and the block primitives. Every block is given as top row (even),
// byte column, rows (even) and bytes a row, and held outside the screen as a packed block: its
// even rows, then its odd rows.

#include <cstdint>

#include "rules/cga_screen.h"

// The CGA video memory.
std::uint8_t* screenMemory();

void putBlock(const std::uint8_t* src, int y, int xByte, int rows, int widthBytes);
void getBlock(std::uint8_t* dst, int y, int xByte, int rows, int widthBytes);
void fillRect(std::uint8_t byteValue, int y, int xByte, int rows, int widthBytes);
void putBlockToImage(std::uint8_t* image, const std::uint8_t* src, int y, int xByte, int rows,
                     int widthBytes);
void fillImageRect(std::uint8_t* image, std::uint8_t byteValue, int y, int xByte, int rows,
                   int widthBytes);
void putStoreBlock(std::uint32_t storeOffset, int y, int xByte, int rows, int widthBytes);
void copyImageRectToScreen(const std::uint8_t* image, int y, int xByte, int rows, int widthBytes);

void fillImage(std::uint8_t* image, int colour);
void plotPixel(int colour, int x, int y);
int readPixel(int x, int y);
void drawLineInImage(std::uint8_t* image, int colour, int x0, int x1, int y0, int y1);
void copyToStore(const std::uint8_t* src, std::uint32_t storeOffset, int count);

void setGraphicsMode(int palette, int background);
void setColorSelect(int palette, int background);
void setTextMode();
void setCursorPosition(int column, int row);
