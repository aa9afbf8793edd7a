/*
 * Works out what the tree and the main window can offer: menu entries, names of new units, button
 * states, the remote-support path and panel widths. The results depend on the arguments, with
 * level names taken from the settings through one range-checked lookup. Two functions reach
 * further: naming a unit raises the caller's counter, and the program search looks at the file
 * system.
 */
#include "un_SVUebersicht.h"

#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString SVEbenenName(const TRecEinstellungenSV &sv, int ebene)
{
    if (ebene < 0 || ebene >= int(sv.Bezeichnungen.size()))
        return {};
    return sv.Bezeichnungen[std::size_t(ebene)];
}

TSVStrukturMenue SVStrukturMenue(const TRecEinstellungenSV &sv, const TSVStrukturRechte &rechte,
                                 int ebene, bool wurzel, bool hatKinder)
{
    TSVStrukturMenue m;
    m.NeuSichtbar = ebene < sv.Ebenen && rechte.Einfuegen;
    // The next level may lie past the list of names; the lookup then gives an empty string and the
    // text ends after the colon.
    m.NeuText = TranslateText(QStringLiteral("&Neuer Eintrag")) + QStringLiteral(": ") +
                SVEbenenName(sv, ebene + 1);
    m.LoeschenSichtbar = !wurzel && rechte.Loeschen;
    // A unit with children keeps its delete entry visible but disabled, so units go from the
    // bottom up.
    m.LoeschenAktiv = m.LoeschenSichtbar && !hatKinder;
    m.LoeschenText = TranslateText(QStringLiteral("%s löschen"))
                         .replace(QLatin1String("%s"), SVEbenenName(sv, ebene));
    m.ImportAktiv = rechte.Einfuegen && rechte.Aendern && rechte.Loeschen;
    return m;
}

QString SVNeueEinheitName(const TRecEinstellungenSV &sv, int ebene, int &zaehler)
{
    if (ebene > 9)
        return TranslateText(QStringLiteral("Neue Struktureinheit"));
    ++zaehler;
    return TranslateText(QStringLiteral("neu: ")) + SVEbenenName(sv, ebene) + QLatin1Char(' ') +
           QString::number(zaehler);
}

TSVKnoepfe SVKnoepfe(bool einheit, bool aendern, int frei, int freiAusgewaehlt, int zugewiesen,
                     int zugewiesenAusgewaehlt)
{
    TSVKnoepfe k;
    const bool darf = einheit && aendern;
    k.Zufuegen = darf && freiAusgewaehlt > 0;
    k.AlleZufuegen = darf && frei > 0;
    k.Entfernen = darf && zugewiesenAusgewaehlt > 0;
    k.AlleEntfernen = darf && zugewiesen > 0;
    return k;
}

QString SVFernwartungsProgramm(const QString &programmOrdner, const QString &sprachcode)
{
    const QString deutsch = QStringLiteral("NV_o2o_Teilnehmer_DE.exe");
    const QString englisch = QStringLiteral("NV_o2o_Participant_EN.exe");
    const QDir ordner(programmOrdner);
    for (const QString &name :
         sprachcode.isEmpty() ? QStringList{deutsch, englisch} : QStringList{englisch, deutsch}) {
        const QString pfad = ordner.filePath(name);
        // isFile turns down a folder of that name, and the loop goes on to the other language.
        if (QFileInfo(pfad).isFile())
            return pfad;
    }
    return {};
}

std::vector<int> SVStatusleistenBreiten(int breite, int anzahl)
{
    // Below two panels there is no second width to set, and a count of 0 would divide by zero. A
    // negative count gives an empty vector.
    if (anzahl < 2)
        return std::vector<int>(std::size_t(std::max(anzahl, 0)), -1);
    std::vector<int> b(std::size_t(anzahl), -1);
    // A width of 1200 over 4 panels gives 300, 300, 300, -1. A width of 1000 gives w = 250 and so
    // 300, 350, -1, -1.
    const int w = breite / anzahl;
    if (w >= 300) {
        for (int i = 0; i + 1 < anzahl; ++i)
            b[std::size_t(i)] = w;
    } else {
        b[0] = 300;
        b[1] = std::max(200, (breite - 300) / 2);
    }
    return b;
}
