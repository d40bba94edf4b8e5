// Draws the pictures of the main window at build time: the three ribbons of
// the picture buttons, the decorative picture and the program icon.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>
#include <cstdio>

namespace {

bool salva(const QImage& img, const QString& cartella, const char* nome)
{
    const QString p = cartella + QLatin1Char('/') + QLatin1String(nome);
    if (!img.save(p, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(p));
        return false;
    }
    return true;
}

QImage nastro(const QString& parola)
{
    QImage img(200, 44, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Folded tails behind the band.
    const QColor ombra(70, 130, 180);
    for (int lato : {0, 1}) {
        QPainterPath coda;
        const qreal x0 = lato == 0 ? 2 : 198, dir = lato == 0 ? 1 : -1;
        coda.moveTo(x0, 10);
        coda.lineTo(x0 + dir * 22, 10);
        coda.lineTo(x0 + dir * 22, 40);
        coda.lineTo(x0, 40);
        coda.lineTo(x0 + dir * 9, 25);
        coda.closeSubpath();
        p.fillPath(coda, ombra);
    }
    QLinearGradient g(0, 4, 0, 36);
    g.setColorAt(0, QColor(200, 232, 250));
    g.setColorAt(0.5, QColor(150, 205, 240));
    g.setColorAt(1, QColor(110, 175, 225));
    QPainterPath banda;
    banda.addRoundedRect(QRectF(14, 4, 172, 32), 6, 6);
    p.fillPath(banda, g);
    p.setPen(QPen(QColor(40, 90, 150), 1.2));
    p.drawPath(banda);
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(21);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(10, 40, 110));
    p.drawText(QRectF(14, 4, 172, 32), Qt::AlignCenter, parola);
    return img;
}

void ruota(QPainter& p, QPointF c, qreal r, bool nomi)
{
    static const char* segni[] = {"Ari", "Tor", "Gem", "Can", "Leo", "Ver",
                                  "Bil", "Sco", "Sag", "Cap", "Acq", "Pes"};
    p.setPen(QPen(QColor(230, 200, 110), r / 90));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.78, r * 0.78);
    p.drawEllipse(c, r * 0.30, r * 0.30);
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0);
        p.drawLine(c + QPointF(std::cos(a), -std::sin(a)) * r * 0.30,
                   c + QPointF(std::cos(a), -std::sin(a)) * r);
        if (nomi) {
            const qreal m = qDegreesToRadians(i * 30.0 + 15);
            const QPointF q = c + QPointF(std::cos(m), -std::sin(m)) * r * 0.89;
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPixelSize(int(r / 9));
            f.setItalic(true);
            p.setFont(f);
            p.drawText(QRectF(q.x() - r / 6, q.y() - r / 12, r / 3, r / 6), Qt::AlignCenter,
                       QString::fromLatin1(segni[i]));
        }
    }
    for (int i = 0; i < 360; i += 5) {
        const qreal a = qDegreesToRadians(qreal(i));
        const qreal l = i % 10 == 0 ? 0.06 : 0.03;
        p.drawLine(c + QPointF(std::cos(a), -std::sin(a)) * r * 0.78,
                   c + QPointF(std::cos(a), -std::sin(a)) * r * (0.78 + l));
    }
}

QImage decorazione()
{
    QImage img(738, 1000, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, 1000);
    cielo.setColorAt(0, QColor(8, 12, 40));
    cielo.setColorAt(1, QColor(30, 40, 95));
    p.fillRect(img.rect(), cielo);
    QRandomGenerator gen(1582); // fixed seed: the same picture on every build
    for (int i = 0; i < 420; ++i) {
        const qreal x = gen.bounded(738.0), y = gen.bounded(1000.0), s = 0.6 + gen.bounded(1.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 230, 120 + gen.bounded(135)));
        p.drawEllipse(QPointF(x, y), s, s);
    }
    ruota(p, QPointF(369, 500), 320, true);
    return img;
}

QImage icona()
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 80));
    p.drawEllipse(QPointF(32, 32), 31, 31);
    ruota(p, QPointF(32, 32), 27, false);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: genera_immagini OUTPUT_FOLDER\n");
        return 2;
    }
    const QString cartella = QString::fromLocal8Bit(argv[1]);
    bool ok = salva(nastro(QStringLiteral("Città")), cartella, "citta.png")
              && salva(nastro(QStringLiteral("Aeroporti")), cartella, "aeroporti.png")
              && salva(nastro(QStringLiteral("Esci")), cartella, "esci.png")
              && salva(decorazione(), cartella, "decorazione.png")
              && salva(icona(), cartella, "icona.png");
    return ok ? 0 : 1;
}
