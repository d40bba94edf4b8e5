#include "common/dichiarazioni.h"
#include "common/file_record.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString scrivi(const QTemporaryDir& dir, const char* nome, const QByteArray& contenuto)
{
    const QString p = dir.filePath(QString::fromLatin1(nome));
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenuto);
    return p;
}

TEST(FileRecordFissi, CountDropsAPartialLastRecord)
{
    QTemporaryDir dir;
    QByteArray dati;
    for (int i = 0; i < 25; ++i)
        dati.append(static_cast<char>('a' + i));
    FileRecordFissi f(scrivi(dir, "x.dat", dati), 11);
    EXPECT_EQ(f.conta(), 2);
    QByteArray buf;
    ASSERT_TRUE(f.leggi(2, buf));
    EXPECT_EQ(buf, dati.mid(11, 11));
    EXPECT_FALSE(f.leggi(3, buf)) << "the last 3 bytes are no record";
    EXPECT_EQ(buf, dati.mid(11, 11)) << "a failed read leaves the buffer alone";
}

TEST(FileRecordFissi, MissingFileOrFolderReadsAsEmpty)
{
    FileRecordFissi f(QStringLiteral("/nonexistent/dati/citta.dat"), 128);
    EXPECT_FALSE(f.aperto());
    EXPECT_EQ(f.conta(), 0);
    QByteArray buf;
    EXPECT_FALSE(f.leggi(1, buf));
}

TEST(FileRecordFissi, RecordZeroNegativeAndPastTheEndAreNoRecords)
{
    QTemporaryDir dir;
    FileRecordFissi f(scrivi(dir, "y.dat", QByteArray(40, 'z')), 10);
    QByteArray buf;
    EXPECT_FALSE(f.leggi(0, buf));
    EXPECT_FALSE(f.leggi(-7, buf));
    EXPECT_FALSE(f.leggi(5, buf));
    EXPECT_TRUE(f.leggi(4, buf));
}

TEST(FileRecordFissi, ReadsEveryRecordAcrossBlocksInAnyOrder)
{
    QTemporaryDir dir;
    const int n = 20000; // several read blocks
    QByteArray dati;
    for (int i = 1; i <= n; ++i)
        dati.append(QByteArray::number(i).rightJustified(7, ' '));
    FileRecordFissi f(scrivi(dir, "z.dat", dati), 7);
    ASSERT_EQ(f.conta(), n);
    QByteArray buf;
    for (int i : {1, n, 2, 9362, 9363, 9364, n - 1, 1}) {
        ASSERT_TRUE(f.leggi(i, buf));
        EXPECT_EQ(buf.trimmed().toInt(), i);
    }
    for (int i = 1; i <= n; ++i) {
        ASSERT_TRUE(f.leggi(i, buf));
        ASSERT_EQ(buf.trimmed().toInt(), i);
    }
}

TEST(FileRecordFissi, ClosingReleasesTheFile)
{
    QTemporaryDir dir;
    FileRecordFissi f(scrivi(dir, "w.dat", QByteArray(22, 'q')), 11);
    EXPECT_TRUE(f.aperto());
    f.chiudi();
    EXPECT_FALSE(f.aperto());
    QByteArray buf;
    EXPECT_FALSE(f.leggi(1, buf));
}

TEST(FileRecordFissi, PathsLieInTheDataFolder)
{
    const QString prima = percorso_dati;
    percorso_dati = QStringLiteral("/opt/tervalo/dati");
    EXPECT_EQ(percorso_file(QStringLiteral("citta.idx")), QStringLiteral("/opt/tervalo/dati/citta.idx"));
    percorso_dati = prima;
}

} // namespace
