// The view's rows held column by column while a frame is drawn: loaded from
// the frame before, so that pixels the frame leaves alone keep what they
// showed, and stored back after, a block of 16 rows at a time.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/frame.h"
#include "render/pixel_path.h"
#include "render/pixel_store.h"

struct ColumnBuffer {
  std::vector<uint8_t> Bytes;
  int FirstRow = 0;
  int Rows = 0;
  int FirstColumn = 0;
  int Columns = 0;
  int ColStep = 0;  // Rows rounded up to whole blocks
};

// Room for every row a frame of `rows` rows may load, so that drawing a
// frame allocates nothing.
void ReserveColumns(ColumnBuffer& buffer, int columns, int rows);
// Sizes the buffer for rows firstRow..lastRow of the frame's columns
// firstColumn..lastColumn and loads them; the store the renderer draws into.
// The path chooses the copy's loops, which all copy the same. Neither the
// load nor the store touches a pixel beside those columns and rows, so that
// other threads may draw the rest of the frame meanwhile.
PixelStore LoadColumns(ColumnBuffer& buffer, const Frame& frame, int firstRow, int lastRow, int firstColumn,
                       int lastColumn, PixelPath path);
void StoreColumns(const ColumnBuffer& buffer, const Frame& frame, PixelPath path);

// 16 rows of 64 columns into their 64 columns of 16 bytes, and back; only
// called where PixelPathRuns(PixelPath::Avx512Vbmi).
void ColumnsFromRows64(const uint8_t* rows, ptrdiff_t rowStride, uint8_t* columns, ptrdiff_t colStep);
void RowsFromColumns64(const uint8_t* columns, ptrdiff_t colStep, uint8_t* rows, ptrdiff_t rowStride);
