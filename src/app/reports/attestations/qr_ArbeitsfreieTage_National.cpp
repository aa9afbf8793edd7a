#include "qr_ArbeitsfreieTage_National.h"

#include "tu_hcomplib_text.h"

void TqrArbeitsfreieTage_National::Gestalten()
{
    const QFont label = Schrift(10);
    const QFont klein = Schrift(8);
    const double breite = 699;
    const double wertX = 345;
    const double wertB = breite - wertX;
    double y = 0;
    Text(QStringLiteral("laTitel1"), 0, y, breite, 36,
         TranslateText(
             "Nachweis über berücksichtigungsfreie Tage gemäss § 20  Fahrpersonalverordnung vom "
             "30.01.2008"),
         Schrift(11), Qt::AlignHCenter);
    y += 40;
    const char *hinweise[] = {
        "Vor jeder Fahrt maschinenschriftlich ausfüllen und zu unterschreiben",
        "Zusammen mit den Original-Fahrtenschreiberaufzeichnungen aufzubewahren",
        "Falsche Bescheinigungen stellen einen Verstoss gegen geltendes Recht dar",
    };
    for (int i = 0; i < 3; ++i) {
        Text(QStringLiteral("laHinweis%1").arg(i + 1), 0, y, breite, 14, TranslateText(hinweise[i]),
             klein, Qt::AlignHCenter);
        y += 14;
    }
    y += 12;
    // A label longer than its column wraps and its item grows by the lines it needs.
    auto punkt = [&](const char *name, const char *text) {
        const QString t = TranslateText(text);
        const double h = LabelHoehe(t, label, wertX - 5, 20);
        Text(QStringLiteral("la") + QString::fromLatin1(name), 0, y, wertX - 5, h, t, label);
        Wert(QStringLiteral("ed") + QString::fromLatin1(name), wertX, y, wertB);
        y += h + 2;
    };
    auto ueberschrift = [&](const char *name, const char *text) {
        y += 4;
        Text(QString::fromLatin1(name), 0, y, breite, 20, TranslateText(text), Schrift(12));
        y += 24;
    };
    punkt("Firma", "1. Name des Unternehmens:");
    punkt("Adresse", "2. Straße, Hausnr., PLZ, Ort, Land:");
    punkt("Tel", "3. Tel.-Nr. (mit internationaler Vorwahl):");
    punkt("Fax", "4. Fax.-Nr. (mit internationaler Vorwahl):");
    punkt("EMail", "5. E-Mail-Adresse:");
    ueberschrift("laIch", "Ich, der/die Unterzeichnete:");
    punkt("Unterzeichner", "6. Name:");
    punkt("Position", "7. Position im Unternehmen:");
    ueberschrift("laErklaere", "erkläre, dass sich der Fahrer:");
    punkt("Fahrer", "8. Name:");
    punkt("Geburtsdatum", "9. Geburtsdatum:");
    punkt("Ausweis", "10. Nr. des Führerscheins, Personalausweis oder Reisepass");
    ueberschrift("laZeitraum", "im Zeitraum:");
    punkt("Von", "11. von (Uhrzeit Tag-Monat-Jahr)");
    punkt("Bis", "12. bis (Uhrzeit Tag-Monat-Jahr)");
    y += 8;
    Text(QStringLiteral("laNr13"), 0, y, 34, 20, QStringLiteral("13."), label);
    Kaestchen(QStringLiteral("cbGrund1"), 36, y);
    Text(QStringLiteral("laGrund1"), 60, y, 280, 20,
         TranslateText("im Krankheitsurlaub befand (**)"), label);
    Text(QStringLiteral("laNr13a"), 350, y, 34, 20, QStringLiteral("13a."), label);
    Kaestchen(QStringLiteral("cbGrund7"), 386, y);
    Text(QStringLiteral("laGrund7"), 410, y, breite - 410, 34,
         TranslateText("aus anderen Gründen kein Fahrzeug gelenkt (**)"), label);
    y += 28;
    Text(QStringLiteral("laNr14"), 0, y, 34, 20, QStringLiteral("14."), label);
    Kaestchen(QStringLiteral("cbGrund2"), 36, y);
    Text(QStringLiteral("laGrund2"), 60, y, 280, 20,
         TranslateText("im Erholungsurlaub befand (**)"), label);
    y += 28;
    Text(QStringLiteral("laNr15"), 0, y, 34, 20, QStringLiteral("15."), label);
    Kaestchen(QStringLiteral("cbGrund4"), 36, y);
    Text(QStringLiteral("laGrund4"), 60, y, breite - 60, 18,
         TranslateText(
             "ein vom Anwendungsbereich der Vo. EG Nr. 561/2006, der §1 FPersV oder des AETR "
             "ausgenommenes Fahrzeug gelenkt"),
         label);
    Text(QStringLiteral("laGrund4b"), 60, y + 16, 200, 18, TranslateText("hat (**)"), label);
    y += 44;
    Text(QStringLiteral("laFirmaOrtCaption"), 0, y, 220, 20,
         TranslateText("16. Für das Unternehmen, Ort:"), label);
    Wert(QStringLiteral("edFirmaOrt"), 220, y, 200);
    Text(QStringLiteral("laFirmaDatumCaption"), 430, y, 50, 20, TranslateText("Datum"), label);
    Wert(QStringLiteral("edFirmaDatum"), 480, y, 200);
    y += 40;
    Linie(QStringLiteral("liFirmaUnterschrift"), 430, y, 260);
    Text(QStringLiteral("laFirmaUnterschrift"), 430, y + 2, 260, 16, TranslateText("Unterschrift"),
         label);
    y += 26;
    Text(QStringLiteral("laBestaetigung1"), 0, y, breite, 18,
         TranslateText(
             "17. Ich, der Fahrer / Fahrerin bestätige, dass ich im vorstehend genannten Zeitraum "
             "kein unter den Anwendungsbereich"),
         Schrift(9));
    y += 16;
    Text(QStringLiteral("laBestaetigung2"), 0, y, breite, 18,
         TranslateText(
             "der Verordnung EG Nr 561/2006, des §1 FPersV oder des AETR fallendes Fahrzeug "
             "gelenkt habe."),
         Schrift(9));
    y += 26;
    Text(QStringLiteral("laFahrerOrtCaption"), 0, y, 60, 20, TranslateText("18. Ort"), label);
    Wert(QStringLiteral("edFahrerOrt"), 60, y, 200);
    Text(QStringLiteral("laFahrerDatumCaption"), 270, y, 50, 20, TranslateText("Datum"), label);
    Wert(QStringLiteral("edFahrerDatum"), 320, y, 120);
    y += 40;
    Text(QStringLiteral("laFahrerUnterschrift"), 180, y - 16, 250, 16,
         TranslateText("Unterschrift des Fahrers/der Fahrerin:"), label, Qt::AlignRight);
    Linie(QStringLiteral("liFahrerUnterschrift"), 430, y, 260);
    y += 14;
    Linie(QStringLiteral("liAbschluss"), 0, y, breite);
    SeiteEinrichten(5, 10, 10, 15);
}

void TqrArbeitsfreieTage_National::fill(const Werte &w)
{
    const std::pair<const char *, QString> werte[] = {
        {"edFirma", w.FirmaName},
        {"edAdresse", w.FirmaAdresse},
        {"edTel", w.FirmaTel},
        {"edFax", w.FirmaFax},
        {"edEMail", w.FirmaEMail},
        {"edUnterzeichner", w.Unterzeichner},
        {"edPosition", w.Position},
        {"edFahrer", w.Fahrer},
        {"edGeburtsdatum", w.Geburtsdatum},
        {"edAusweis", w.Ausweis},
        {"edVon", w.Von},
        {"edBis", w.Bis},
        {"edFirmaOrt", w.FirmaOrt},
        {"edFirmaDatum", w.Datum},
        {"edFahrerOrt", Bescheinigung().Ort},
        {"edFahrerDatum", w.Datum},
    };
    for (const auto &[name, text] : werte)
        qbDetaildaten->Item(QString::fromLatin1(name))->text = text;
    const TRecBescheinigung &b = Bescheinigung();
    Kreuz(QStringLiteral("cbGrund1"), b.Grund1);
    Kreuz(QStringLiteral("cbGrund7"), b.Grund7);
    Kreuz(QStringLiteral("cbGrund2"), b.Grund2);
    Kreuz(QStringLiteral("cbGrund4"), b.Grund4);
}

QStringList TqrArbeitsfreieTage_National::FussNotiz() const
{
    return {TranslateText("(**) Nur einer der Kästen 13, 13a, 14 oder 15 kann angekreuzt werden")};
}
