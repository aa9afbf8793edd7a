/*
 * Supplies small images by kind or country code: due and activity pictures, condition pictures and
 * flags. The first three come from static arrays filled on the first call, so later calls only
 * index the array and hand out a reference that stays valid until the program ends. Due pictures
 * are painted here from shapes, while the activity and condition pictures are loaded from
 * resources and scaled. Flags are painted anew at the requested size on each call and returned by
 * value.
 */
#include "list_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace {

// The drawing code in zeichne uses literal coordinates on a 16 x 16 canvas, so changing this size
// alone would crop the pictures or leave an empty margin.
constexpr int kPictureSize = 16;

// Loads an image resource and fits it into the picture square. The aspect ratio is kept, so a 32 x
// 16 source becomes 16 x 8 rather than a padded square. An image that cannot be loaded gives a
// null QImage, which callers receive unchanged.
QImage scaled(const QString &resource)
{
    const QImage source(resource);
    if (source.isNull())
        return {};
    return source.scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Colours of the flags as their official descriptions give them in RGB.
const QColor kSchwarz(0x00, 0x00, 0x00);
const QColor kRotDE(0xDD, 0x00, 0x00);
const QColor kGoldDE(0xFF, 0xCE, 0x00);
const QColor kRotHU(0xCD, 0x2A, 0x3E);
const QColor kGruenHU(0x43, 0x6F, 0x4D);
const QColor kBlauCZ(0x11, 0x45, 0x7E);
const QColor kRotCZ(0xD7, 0x14, 0x1A);
const QColor kBlauUK(0x01, 0x21, 0x69);
const QColor kRotUK(0xC8, 0x10, 0x2E);
const QColor kBlauFR(0x00, 0x00, 0x91);
const QColor kRotFR(0xE1, 0x00, 0x0F);
const QColor kRotTR(0xE3, 0x0A, 0x17);
const QColor kRotDK(0xC8, 0x10, 0x2E);
const QColor kRotNL(0xAE, 0x1C, 0x28);
const QColor kBlauNL(0x21, 0x46, 0x8B);
const QColor kRotPL(0xDC, 0x14, 0x3C);
const QColor kRotLU(0xED, 0x29, 0x39);
const QColor kBlauLU(0x00, 0xA1, 0xDE);

// Three equal bands from top to bottom. The height is divided as a real number: for 16 pixels the
// borders lie at 5.33 and 10.67, inside a pixel row, instead of being rounded to unequal bands.
void streifenWaagrecht(QPainter &p, const QRectF &r, const std::array<QColor, 3> &farben)
{
    const qreal h = r.height() / 3;
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(r.left(), r.top() + i * h, r.width(), h), farben[std::size_t(i)]);
}

void streifenSenkrecht(QPainter &p, const QRectF &r, const std::array<QColor, 3> &farben)
{
    const qreal w = r.width() / 3;
    for (int i = 0; i < 3; ++i)
        p.fillRect(QRectF(r.left() + i * w, r.top(), w, r.height()), farben[std::size_t(i)]);
}

void tschechien(QPainter &p, const QRectF &r)
{
    p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2), Qt::white);
    p.fillRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2), kRotCZ);
    // The blue wedge reaches half the flag's length.
    const QPolygonF keil{r.topLeft(), QPointF(r.left() + r.width() / 2, r.center().y()),
                         r.bottomLeft()};
    // Without this the default pen would outline the wedge and make it larger. The wedge comes
    // last because it covers both halves.
    p.setPen(Qt::NoPen);
    p.setBrush(kBlauCZ);
    p.drawPolygon(keil);
}

// Later layers cover earlier ones, so the order matters: blue field, white diagonals, red
// diagonals, white cross, red cross. At 30 pixels high s is 1, and the red cross of 6 leaves 2
// pixels of white on both sides within the 10.
void grossbritannien(QPainter &p, const QRectF &r)
{
    p.fillRect(r, kBlauUK);
    const qreal s = r.height() / 30; // the flag is 30 units high
    p.setBrush(Qt::NoBrush);
    // The ends of these thick lines stick out beyond the corners of r and are cut off only by the
    // image edge, so r has to fill the whole image.
    p.setPen(QPen(Qt::white, 6 * s));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(kRotUK, 2 * s));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.fillRect(QRectF(r.left(), r.center().y() - 5 * s, r.width(), 10 * s), Qt::white);
    p.fillRect(QRectF(r.center().x() - 5 * s, r.top(), 10 * s, r.height()), Qt::white);
    p.fillRect(QRectF(r.left(), r.center().y() - 3 * s, r.width(), 6 * s), kRotUK);
    p.fillRect(QRectF(r.center().x() - 3 * s, r.top(), 6 * s, r.height()), kRotUK);
}

void tuerkei(QPainter &p, const QRectF &r)
{
    p.fillRect(r, kRotTR);
    // Proportions of the flag law: outer crescent circle 0.5 G, inner 0.4 G, 0.0625 G apart.
    const qreal g = r.height();
    // Every measure, horizontal ones too, derives from the height. At 24 pixels high the outer
    // circle has its centre at x = 12 and radius 6, the inner one 13.5 and 4.8, and the star's
    // centre is near x = 20.
    const QPointF mitte(r.left() + 0.5 * g, r.center().y());
    p.setPen(Qt::NoPen);
    QPainterPath halbmond;
    halbmond.addEllipse(mitte, 0.25 * g, 0.25 * g);
    QPainterPath innen;
    innen.addEllipse(QPointF(mitte.x() + 0.0625 * g, mitte.y()), 0.2 * g, 0.2 * g);
    p.setBrush(Qt::white);
    p.drawPath(halbmond.subtracted(innen));
    // The star: circumscribed circle of 0.25 G, 0.333 G from the crescent's centre.
    const QPointF stern(mitte.x() + 0.333 * g, mitte.y());
    QPolygonF zacken;
    // Ten corners, 36 degrees apart, alternate between the tips (even i) and the notches (odd i).
    // The start angle of 180 degrees puts the first tip on the left.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0 ? 0.125 : 0.05) * g;
        const qreal winkel = M_PI * (i / 5.0) + M_PI; // one point towards the crescent
        zacken << QPointF(stern.x() + radius * std::cos(winkel),
                          stern.y() + radius * std::sin(winkel));
    }
    p.drawPolygon(zacken);
}

void daenemark(QPainter &p, const QRectF &r)
{
    p.fillRect(r, kRotDK);
    // 28 x 37 units: squares of 12, the cross 4 wide, the first field 12 long.
    const qreal u = r.height() / 28;
    p.fillRect(QRectF(r.left(), r.top() + 12 * u, r.width(), 4 * u), Qt::white);
    p.fillRect(QRectF(r.left() + 12 * u, r.top(), 4 * u, r.height()), Qt::white);
}

const QColor kGeraet(0x40, 0x40, 0x48);
const QColor kAnzeige(0x9C, 0xD8, 0x6A);
const QColor kKarte(0xFF, 0xFF, 0xFF);
const QColor kKartenRand(0x1F, 0x4E, 0x9C);
const QColor kChip(0xE0, 0xB0, 0x30);
const QColor kPfeil(0x1F, 0x8A, 0x2E);

/** A card in `r`: white with a blue border, its chip at the left and two lines of print. */
void karte(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kKartenRand, 1));
    p.setBrush(kKarte);
    // The inset of half a pixel centres the one-pixel pen on pixel centres, so the straight border
    // stays sharp and inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 1.5, 1.5);
    const qreal h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(kChip);
    p.drawRect(QRectF(r.left() + 2, r.top() + h * 0.3, 4, h * 0.4));
    p.setBrush(kKartenRand);
    // The widths are measured from r's right edge: in a card 16 wide this line runs from x = 8 to
    // 14 and the lower one to 12.
    p.drawRect(QRectF(r.left() + 8, r.top() + h * 0.3, r.width() - 10, 1));
    p.drawRect(QRectF(r.left() + 8, r.top() + h * 0.6, r.width() - 12, 1));
}

/** The download arrow pointing down, its tip at the bottom of `r`. */
void pfeil(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kPfeil);
    // Shaft and head have fixed widths of 2 and 8 around this centre; only their heights follow r.
    // For QRectF(4, 9, 8, 7) the shaft ends at y = 12.5 and the tip is at (8, 16).
    const qreal mitte = r.center().x();
    p.drawRect(QRectF(mitte - 1, r.top(), 2, r.height() / 2));
    p.drawPolygon(
        QPolygonF({QPointF(mitte - 4, r.top() + r.height() / 2),
                   QPointF(mitte + 4, r.top() + r.height() / 2), QPointF(mitte, r.bottom())}));
}

QImage zeichne(DuePictureKind kind)
{
    QImage bild(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    switch (kind) {
    case DuePictureKind::VehicleUnitDownload:
        // The unit: a dark box with its display and the card slot.
        p.setPen(Qt::NoPen);
        p.setBrush(kGeraet);
        p.drawRoundedRect(QRectF(0, 0, 16, 9), 1.5, 1.5);
        p.setBrush(kAnzeige);
        p.drawRect(QRectF(2, 2, 7, 3));
        p.setBrush(QColor(0xC8, 0xC8, 0xC8));
        p.drawRect(QRectF(10, 6, 4, 1));
        pfeil(p, QRectF(4, 9, 8, 7));
        break;
    case DuePictureKind::CardDownload:
        karte(p, QRectF(0, 0, 16, 10));
        pfeil(p, QRectF(4, 10, 8, 6));
        break;
    case DuePictureKind::Card:
    default:
        karte(p, QRectF(0, 2, 16, 12));
        break;
    }
    return bild;
}

} // namespace

const QImage &DuePicture(DuePictureKind kind)
{
    // The kind's numeric value is the index, so the order here must match the enumerators. A value
    // outside 0 to 2 gives the Card picture.
    static const std::array<QImage, 3> bilder{zeichne(DuePictureKind::VehicleUnitDownload),
                                              zeichne(DuePictureKind::CardDownload),
                                              zeichne(DuePictureKind::Card)};
    const int i = int(kind);
    return bilder[std::size_t(i >= 0 && i < 3 ? i : int(DuePictureKind::Card))];
}

const QImage &ActivityPicture(ActivityPictureKind kind)
{
    // Loaded once, so the resources must be available at the first call; a picture that failed to
    // load stays null afterwards.
    static const std::array<QImage, 6> bilder{
        scaled(QStringLiteral(":/timebar/REST.png")),
        scaled(QStringLiteral(":/timebar/STANDBY.png")),
        scaled(QStringLiteral(":/timebar/WORK.png")),
        scaled(QStringLiteral(":/timebar/DRIVE.png")),
        scaled(QStringLiteral(":/timebar/ASK.png")),
        scaled(QStringLiteral(":/timebar/HANDEDIT.png")),
    };
    const int i = int(kind);
    return bilder[std::size_t(i >= 0 && i < 6 ? i : int(ActivityPictureKind::Unknown))];
}

const QImage &ConditionPicture(int kind)
{
    // Slot 0 holds a null image, so kinds 1 to 3 index directly and every other value, such as 0
    // or 4, yields "no picture".
    static const std::array<QImage, 4> bilder{
        QImage(),
        scaled(QStringLiteral(":/timebar/OUTSTART.png")),
        scaled(QStringLiteral(":/timebar/OUTEND.png")),
        scaled(QStringLiteral(":/timebar/FERRY.png")),
    };
    return bilder[std::size_t(kind >= 1 && kind <= 3 ? kind : 0)];
}

QImage CountryFlag(const QString &code, const QSize &size)
{
    QImage bild(size, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r(0, 0, size.width(), size.height());
    // Codes are ISO 3166-1 numeric. A blank code counts as 276, whereas text that is no number,
    // such as "DE", converts to 0 and ends in the grey default.
    const int land = code.trimmed().isEmpty() ? 276 : code.trimmed().toInt();
    switch (land) {
    case 276:
        streifenWaagrecht(p, r, {kSchwarz, kRotDE, kGoldDE});
        break;
    case 348:
        streifenWaagrecht(p, r, {kRotHU, Qt::white, kGruenHU});
        break;
    case 203:
        tschechien(p, r);
        break;
    case 826:
        grossbritannien(p, r);
        break;
    case 250:
        streifenSenkrecht(p, r, {kBlauFR, Qt::white, kRotFR});
        break;
    case 792:
        tuerkei(p, r);
        break;
    case 208:
        daenemark(p, r);
        break;
    case 528:
        streifenWaagrecht(p, r, {kRotNL, Qt::white, kBlauNL});
        break;
    case 442:
        streifenWaagrecht(p, r, {kRotLU, Qt::white, kBlauLU});
        break;
    case 616:
        p.fillRect(QRectF(r.left(), r.top(), r.width(), r.height() / 2), Qt::white);
        p.fillRect(QRectF(r.left(), r.center().y(), r.width(), r.height() / 2), kRotPL);
        break;
    default:
        p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        break;
    }
    return bild;
}
