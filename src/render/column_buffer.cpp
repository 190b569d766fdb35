#include "render/column_buffer.h"

#include <cstring>

namespace {

constexpr int Block = 16;
constexpr int WideBlock = 64;

typedef uint8_t Bytes16 __attribute__((vector_size(16)));

// Rows i and i + 8 interleaved byte by byte, four times over, are the
// block transposed: each pass moves every byte's row bits one place round.
void Interleave(const Bytes16 (&in)[Block], Bytes16 (&out)[Block]) {
  for (int i = 0; i < Block / 2; ++i) {
    out[2 * i] = __builtin_shufflevector(in[i], in[i + 8], 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    out[2 * i + 1] =
        __builtin_shufflevector(in[i], in[i + 8], 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
  }
}

// Calls visit(k) for blocks of `size` that cover 0..n - 1, the last one
// ending at n and overlapping the one before: a pixel copied twice is
// copied the same both times.
template <class Visit>
void ForBlocks(int n, int size, Visit visit) {
  int k = 0;
  for (; k + size <= n; k += size) visit(k);
  if (k < n) visit(n - size);
}

// Each block of the buffer's pixels, the frame's columns in wide blocks
// where the CPU has them; a buffer narrower or shorter than one block, one
// pixel at a time. A block's columns are followed down the view, so that
// the few cache lines of the buffer they are filling or reading stay in the
// cache until they are done with.
template <class Narrow, class Wide, class Pixel>
void ForEachBlock(const ColumnBuffer& b, bool wide, Narrow narrow, Wide wideBlock, Pixel pixel) {
  if (b.Rows < Block || b.Columns < Block) {
    for (int col = 0; col < b.Columns; ++col)
      for (int k = 0; k < b.Rows; ++k) pixel(col, k);
    return;
  }
  if (wide && b.Columns >= WideBlock)
    ForBlocks(b.Columns, WideBlock, [&](int col) { ForBlocks(b.Rows, Block, [&](int k) { wideBlock(col, k); }); });
  else
    ForBlocks(b.Columns, Block, [&](int col) { ForBlocks(b.Rows, Block, [&](int k) { narrow(col, k); }); });
}

size_t Index(const ColumnBuffer& b, int col, int k) { return static_cast<size_t>(col) * b.ColStep + k; }

// A column's length in the buffer: its rows in whole blocks.
int PaddedRows(int rows) { return (rows + Block - 1) / Block * Block; }

// Dst row k of a 16 x 16 block is src column k.
void TransposeBlock(const uint8_t* src, ptrdiff_t srcStride, uint8_t* dst, ptrdiff_t dstStride) {
  Bytes16 a[Block], b[Block];
  for (int i = 0; i < Block; ++i) std::memcpy(&a[i], src + i * srcStride, sizeof(Bytes16));
  Interleave(a, b);
  Interleave(b, a);
  Interleave(a, b);
  Interleave(b, a);
  for (int i = 0; i < Block; ++i) std::memcpy(dst + i * dstStride, &a[i], sizeof(Bytes16));
}

}  // namespace

void ReserveColumns(ColumnBuffer& b, int columns, int rows) {
  b.Bytes.reserve(static_cast<size_t>(columns) * PaddedRows(rows));
}

PixelStore LoadColumns(ColumnBuffer& b, const Frame& frame, int firstRow, int lastRow, int firstColumn, int lastColumn,
                       PixelPath path) {
  b.FirstRow = firstRow;
  b.Rows = lastRow - firstRow + 1;
  b.FirstColumn = firstColumn;
  b.Columns = lastColumn - firstColumn + 1;
  b.ColStep = PaddedRows(b.Rows);
  b.Bytes.resize(static_cast<size_t>(b.Columns) * b.ColStep);
  uint8_t* bytes = b.Bytes.data();
  const auto row = [&](int k) { return frame.Row(firstRow + k) + firstColumn; };
  ForEachBlock(
      b, path == PixelPath::Avx512Vbmi,
      [&](int col, int k) { TransposeBlock(row(k) + col, frame.Stride, bytes + Index(b, col, k), b.ColStep); },
      [&](int col, int k) { ColumnsFromRows64(row(k) + col, frame.Stride, bytes + Index(b, col, k), b.ColStep); },
      [&](int col, int k) { bytes[Index(b, col, k)] = row(k)[col]; });
  return {bytes, 1, b.ColStep, -static_cast<ptrdiff_t>(firstRow) - static_cast<ptrdiff_t>(firstColumn) * b.ColStep};
}

void StoreColumns(const ColumnBuffer& b, const Frame& frame, PixelPath path) {
  const uint8_t* bytes = b.Bytes.data();
  const auto row = [&](int k) { return frame.Row(b.FirstRow + k) + b.FirstColumn; };
  ForEachBlock(
      b, path == PixelPath::Avx512Vbmi,
      [&](int col, int k) { TransposeBlock(bytes + Index(b, col, k), b.ColStep, row(k) + col, frame.Stride); },
      [&](int col, int k) { RowsFromColumns64(bytes + Index(b, col, k), b.ColStep, row(k) + col, frame.Stride); },
      [&](int col, int k) { row(k)[col] = bytes[Index(b, col, k)]; });
}
