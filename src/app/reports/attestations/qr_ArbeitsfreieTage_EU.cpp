#include "qr_ArbeitsfreieTage_EU.h"

#include "tu_hcomplib_text.h"

void TqrArbeitsfreieTage_EU::Gestalten()
{
    const QFont label = Schrift(10);
    const QFont klein = Schrift(8);
    const QFont kopf = Schrift(12, true);
    const double breite = 699;
    const double wertX = 345;
    const double wertB = breite - wertX;
    double y = 0;
    Text(QStringLiteral("laTitel1"), 0, y, breite, 54,
         TranslateText(
             "BESCHEINIGUNG VON TÄTIGKEITEN GEMÄSS DER VERORDNUNG (EG) NR. 561/2006 ODER GEMÄSS "
             "DEM EUROPÄISCHEN ÜBEREINKOMMEN ÜBER DIE ARBEIT DES IM INTERNATIONALEN "
             "STRASSENVERKEHR BESCHÄFTIGTEN FAHRPERSONALS (AETR)"),
         Schrift(10, true), Qt::AlignHCenter);
    y += 58;
    Text(QStringLiteral("laHinweis1"), 0, y, breite, 14,
         TranslateText("Vor jeder Fahrt maschinenschriftlich ausfüllen und zu unterschreiben"),
         klein, Qt::AlignHCenter);
    y += 14;
    Text(QStringLiteral("laHinweis2"), 0, y, breite, 14,
         TranslateText("Zusammen mit den Original-Fahrtenschreiberaufzeichnungen aufzubewahren"),
         klein, Qt::AlignHCenter);
    y += 14;
    Text(QStringLiteral("laHinweis3"), 0, y, breite, 14,
         TranslateText("Falsche Bescheinigungen stellen einen Verstoss gegen geltendes Recht dar"),
         Schrift(8, true), Qt::AlignHCenter);
    y += 24;
    Text(QStringLiteral("laUnternehmen"), 0, y, breite, 20,
         TranslateText("Vom Unternehmen auszufüllender Teil:"), kopf);
    y += 26;
    struct Punkt
    {
        const char *name;
        const char *text;
    };
    auto punkte = [&](std::initializer_list<Punkt> liste) {
        // A label longer than its column wraps and its item grows by the lines it needs.
        for (const Punkt &p : liste) {
            const QString t = TranslateText(p.text);
            const double h = LabelHoehe(t, label, wertX - 5, 20);
            Text(QStringLiteral("la") + QString::fromLatin1(p.name), 0, y, wertX - 5, h, t, label);
            Wert(QStringLiteral("ed") + QString::fromLatin1(p.name), wertX, y, wertB);
            y += h + 2;
        }
    };
    auto ueberschrift = [&](const char *name, const char *text) {
        y += 4;
        Text(QString::fromLatin1(name), 0, y, breite, 18, TranslateText(text), Schrift(10, true));
        y += 22;
    };
    punkte({{"Firma", "1. Name des Unternehmens:"},
            {"Adresse", "2. Straße, Hausnr., PLZ, Ort, Land:"},
            {"Tel", "3. Tel.-Nr. (mit internationaler Vorwahl):"},
            {"Fax", "4. Fax.-Nr. (mit internationaler Vorwahl):"},
            {"EMail", "5. E-Mail-Adresse:"}});
    ueberschrift("laIch", "Ich, der/die Unterzeichnete:");
    punkte({{"Unterzeichner", "6. Name:"}, {"Position", "7. Position im Unternehmen:"}});
    ueberschrift("laErklaere", "erkläre, dass sich der Fahrer/die Fahrerin:");
    punkte({{"Fahrer", "8. Name:"},
            {"Geburtsdatum", "9. Geburtsdatum:"},
            {"Ausweis", "10. Nr. des Führerscheins, Personalausweis oder Reisepass"},
            {"Seit", "11. der/die im Unternehmen tätig ist seit (Tag, Monat, Jahr):"}});
    ueberschrift("laZeitraum", "im Zeitraum:");
    for (const auto &[nr, name, text] :
         {std::tuple{"12.", "Von", "von (Uhrzeit Tag-Monat-Jahr)"},
          std::tuple{"13.", "Bis", "bis (Uhrzeit Tag-Monat-Jahr)"}}) {
        Text(QStringLiteral("laNr") + QString::fromLatin1(name), 0, y, 30, 20,
             QString::fromLatin1(nr), label);
        const QString t = TranslateText(text);
        const double h = LabelHoehe(t, label, wertX - 35, 20);
        Text(QStringLiteral("la") + QString::fromLatin1(name), 30, y, wertX - 35, h, t, label);
        Wert(QStringLiteral("ed") + QString::fromLatin1(name), wertX, y, wertB);
        y += h + 2;
    }
    y += 6;
    const char *gruende[] = {
        "im Krankheitsurlaub befand (*)",
        "im Erholungsurlaub befand (*)",
        "im Urlaub oder in Ruhezeit befand (*)",
        "ein vom Anwendungsbereich der Vo. EG Nr. 561/2006 - des AETR ausgenommenes Fahrzeug "
        "gelenkt hat (*)",
        "andere Tätigkeiten als Lenktätigkeiten ausgeführt hat (*)",
        "zur Verfügung stand (*)",
    };
    for (int i = 0; i < 6; ++i) {
        const QString nr = QString::number(14 + i);
        Text(QStringLiteral("laNr") + nr, 0, y, 30, 20, nr + QLatin1Char('.'), label);
        Kaestchen(QStringLiteral("cbGrund%1").arg(i + 1), 34, y);
        Text(QStringLiteral("laGrund%1").arg(i + 1), 60, y, breite - 60, 34,
             TranslateText(gruende[i]), label);
        y += i == 3 ? 38 : 26;
    }
    y += 8;
    Text(QStringLiteral("laNr20"), 0, y, 30, 20, QStringLiteral("20."), label);
    Text(QStringLiteral("laFirmaOrtCaption"), 30, y, 190, 20,
         TranslateText("Für das Unternehmen, Ort:"), label);
    Wert(QStringLiteral("edFirmaOrt"), 220, y, 200);
    Text(QStringLiteral("laFirmaDatumCaption"), 430, y, 50, 20, TranslateText("Datum"), label);
    Wert(QStringLiteral("edFirmaDatum"), 480, y, 200);
    y += 40;
    Linie(QStringLiteral("liFirmaUnterschrift"), 430, y, 260);
    Text(QStringLiteral("laFirmaUnterschrift"), 430, y + 2, 260, 16, TranslateText("Unterschrift"),
         label);
    y += 26;
    Text(QStringLiteral("laNr21"), 0, y, 30, 20, QStringLiteral("21."), label);
    Text(QStringLiteral("laBestaetigung1"), 30, y, breite - 30, 18,
         TranslateText(
             "Ich, der Fahrer / Fahrerin bestätige, dass ich im vorstehend genannten Zeitraum "
             "kein unter den Anwendungsbereich"),
         Schrift(9));
    y += 16;
    Text(QStringLiteral("laBestaetigung2"), 30, y, breite - 30, 18,
         TranslateText(
             "der Verordnung EG Nr 561/2006 oder des AETR fallendes Fahrzeug gelenkt habe."),
         Schrift(9));
    y += 26;
    Text(QStringLiteral("laNr22"), 0, y, 30, 20, QStringLiteral("22."), label);
    Text(QStringLiteral("laFahrerOrtCaption"), 30, y, 40, 20, TranslateText("Ort"), label);
    Wert(QStringLiteral("edFahrerOrt"), 70, y, 200);
    Text(QStringLiteral("laFahrerDatumCaption"), 280, y, 50, 20, TranslateText("Datum"), label);
    Wert(QStringLiteral("edFahrerDatum"), 330, y, 120);
    y += 40;
    Text(QStringLiteral("laFahrerUnterschrift"), 180, y - 16, 250, 16,
         TranslateText("Unterschrift des Fahrers/der Fahrerin:"), label, Qt::AlignRight);
    Linie(QStringLiteral("liFahrerUnterschrift"), 430, y, 260);
    y += 14;
    Linie(QStringLiteral("liAbschluss"), 0, y, breite);
    SeiteEinrichten(5, 5, 10, 15);
}

void TqrArbeitsfreieTage_EU::fill(const Werte &w)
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
        {"edSeit", w.Seit},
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
    const bool gruende[] = {b.Grund1, b.Grund2, b.Grund3, b.Grund4, b.Grund5, b.Grund6};
    for (int i = 0; i < 6; ++i)
        Kreuz(QStringLiteral("cbGrund%1").arg(i + 1), gruende[i]);
}

QStringList TqrArbeitsfreieTage_EU::FussNotiz() const
{
    return {TranslateText("(*) Nur ein Kästchen ankreuzen")};
}
