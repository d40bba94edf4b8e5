#include "platform/glifi.h"

#include <QByteArray>
#include <QtGlobal>

void prepara_cache_glifi()
{
    // Room for the fitted fonts of screens up to about 8000 pixels wide; a
    // glyph costs its pixel area only once it is drawn.
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", QByteArrayLiteral("160"));
}
