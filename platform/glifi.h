// The toolkit's glyph cache. The raster engine keeps rendered glyphs only up
// to a pixel size (64 by default, QT_MAX_CACHED_GLYPH_SIZE), and fills every
// larger glyph as an outline each time it is drawn. Fitted to a 3840-pixel
// screen the grid's font is about 70 pixels, so a search would draw each of
// its texts that way. The limit is read once, at the first text drawn.
#pragma once

// Raises the limit, unless the environment already sets it. Call before the
// application object is created.
void prepara_cache_glifi();
