#include "un_StrukturDatei.h"

#include "tu_hcomplib_text.h"
#include "upCodepage.h"

namespace {

/** A byte of a name: printable in code page 1252 (not one of its five unassigned codes). */
bool IstTextByte(std::uint8_t b)
{
    if (b < 0x20 || b == 0x7F)
        return false;
    return !(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D);
}

QString Fehler(const QString &text, int zeile)
{
    return TranslateText(text).replace(QStringLiteral("%d"), QString::number(zeile));
}

} // namespace

bool readStructureFile(const QByteArray &inhalt, std::vector<TStrukturZeile> &zeilen,
                       QString &fehler)
{
    zeilen.clear();
    fehler.clear();
    std::vector<TStrukturZeile> gelesen;
    int vorigeEinrueckung = 0;
    qsizetype pos = 0;
    int nummer = 0;
    while (pos < inhalt.size()) {
        ++nummer;
        const qsizetype ende = inhalt.indexOf('\n', pos);
        if (ende < 0) {
            fehler = Fehler(QStringLiteral("Zeile %d der Strukturdatei ist unvollständig"), nummer);
            return false;
        }
        QByteArrayView zeile(inhalt.constData() + pos, ende - pos);
        pos = ende + 1;
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        qsizetype einrueckung = 0;
        while (einrueckung < zeile.size() &&
               (zeile.at(einrueckung) == '\t' || zeile.at(einrueckung) == ' '))
            ++einrueckung;
        QByteArrayView name = zeile.sliced(einrueckung);
        while (!name.isEmpty() && name.back() == ' ')
            name.chop(1);
        for (const char c : name)
            if (!IstTextByte(std::uint8_t(c))) {
                fehler = Fehler(QStringLiteral("Zeile %d der Strukturdatei enthält ungültige "
                                               "Zeichen"),
                                nummer);
                return false;
            }
        const QString text = Windows1252ToStr(name);
        if (text.isEmpty()) {
            fehler =
                Fehler(QStringLiteral("Zeile %d der Strukturdatei enthält keinen Namen"), nummer);
            return false;
        }
        if (text.size() > MaxStrukturName) {
            fehler = Fehler(QStringLiteral("Der Name in Zeile %d der Strukturdatei ist länger "
                                           "als 50 Zeichen"),
                            nummer);
            return false;
        }
        TStrukturZeile z;
        z.Name = text;
        const int stufe = int(std::min<qsizetype>(einrueckung, 1000000));
        if (gelesen.empty()) {
            z.Ebene = 0;
        } else if (stufe > vorigeEinrueckung + 1) {
            fehler = TranslateText(QStringLiteral("Ungültige Ebene (%d) für Eintrag \"%s\""))
                         .replace(QStringLiteral("%d"), QString::number(stufe))
                         .replace(QStringLiteral("%s"), text);
            return false;
        } else {
            z.Ebene = std::max(0, gelesen.back().Ebene + (stufe - vorigeEinrueckung));
        }
        vorigeEinrueckung = stufe;
        gelesen.push_back(std::move(z));
    }
    if (gelesen.empty()) {
        fehler = TranslateText(QStringLiteral("Die Strukturdatei enthält keine Einträge"));
        return false;
    }
    zeilen = std::move(gelesen);
    return true;
}

QByteArray writeStructureFile(const std::vector<TStrukturZeile> &zeilen)
{
    QByteArray datei;
    for (const TStrukturZeile &z : zeilen) {
        datei.append(QByteArray(std::max(0, z.Ebene), '\t'));
        datei.append(StrToWindows1252(z.Name));
        datei.append("\r\n");
    }
    return datei;
}
