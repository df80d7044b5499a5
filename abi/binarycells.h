/* The binary command stream that hosts write and the engine reads (parse
 * mode 2). One stream carries one or more statements:
 *
 *   cell 0        total length of the stream in bytes, this cell and the end
 *                 cell included
 *   statements    a command cell (the command number) and its argument cells;
 *                 ZORV_CELL_STATEMENT_END separates two statements
 *   last cell     ZORV_CELL_END: end of the stream
 *
 * A cell is a signed word of the pointer size (8 bytes in the 64-bit build,
 * 4 in the 32-bit build) at an address aligned to its size; doubles are IEEE
 * 754 in the machine's byte order at addresses aligned to 8. Alignment is
 * counted from the start of the stream, which itself starts on an 8-byte
 * boundary.
 *
 * Argument encodings:
 *   keyword      one cell, the keyword id
 *   number       a cell 0, then the double
 *   text         a cell n (byte length without the NUL), n bytes and a NUL
 *   symbol       its name as text, or a cell 0 and then a cell holding the
 *                engine's identifier of the symbol
 *   vector       a cell c (0..4), then c doubles
 *   axes         a cell r (0, 2 or 3), then r rows of three doubles
 *   coordSys     three doubles (origin), then an axes value
 *   list         ZORV_CELL_LIST_OPEN, a cell L (bytes after it up to and
 *                including the closing cell), the elements, ZORV_CELL_END
 *
 * This header is the one definition of the cell values for both the writer
 * (client/) and the reader (engine/script/reader_binary.cpp). */
#ifndef ZORV_ABI_BINARYCELLS_H
#define ZORV_ABI_BINARYCELLS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef intptr_t ZorvCell;

#define ZORV_CELL_SIZE ((size_t)sizeof(ZorvCell))
#define ZORV_CELL_DOUBLE_ALIGN ((size_t)8)

#define ZORV_CELL_STATEMENT_END ((ZorvCell)-1)
#define ZORV_CELL_LIST_OPEN ((ZorvCell)-2)
#define ZORV_CELL_END ((ZorvCell)-3)

/* Largest component count of a vector cell. */
#define ZORV_CELL_VECTOR_MAX 4
/* Symbol names are kept in 128-byte buffers: at most 127 characters. */
#define ZORV_CELL_NAME_MAX 127

/* Row counts an axes value may carry: identity, angles and scales, full matrix. */
static inline int zorvCellAxesRowsValid(intptr_t rows) { return rows == 0 || rows == 2 || rows == 3; }

#ifdef __cplusplus
}
#endif

#endif
