// The airport file the benchmarks scan: the largest of the three.
#pragma once

#include "airports/aeroporto.h"
#include "common/file_record.h"

#include <QFileInfo>

struct FileAeroportiMaggiore {
    int opzione = 0;   // the option of the window that chooses it
    qint64 byte = -1;  // its size
};

// Reads the sizes in the data folder already set.
inline FileAeroportiMaggiore file_aeroporti_maggiore()
{
    FileAeroportiMaggiore m;
    for (int o = 0; o < 3; ++o) {
        const qint64 n = QFileInfo(percorso_file(file_aeroporti(o))).size();
        if (n > m.byte)
            m = {o, n};
    }
    return m;
}
