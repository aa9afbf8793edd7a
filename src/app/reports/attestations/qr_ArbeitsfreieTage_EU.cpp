/*
 * Lays out the EU attestation as a single column of numbered items and later fills in the values
 * of one attestation. Gestalten works from top to bottom with a running y position and gives the
 * items names; fill finds the tick boxes again by those names. The names and the order of the
 * reasons therefore have to agree in both methods.
 */
#include "qr_ArbeitsfreieTage_EU.h"

#include "tu_hcomplib_text.h"

void TqrArbeitsfreieTage_EU::Gestalten()
{
    const QFont label = Schrift(10);
    const QFont kopf = Schrift(12, true);
    const double breite = 699;
    const double wertX = 345;
    double y = 0;
    Text(QStringLiteral("laTitel1"), 0, y, breite, 54,
         TranslateText(
             "BESCHEINIGUNG VON TÄTIGKEITEN GEMÄSS DER VERORDNUNG (EG) NR. 561/2006 ODER GEMÄSS "
             "DEM EUROPÄISCHEN ÜBEREINKOMMEN ÜBER DIE ARBEIT DES IM INTERNATIONALEN "
             "STRASSENVERKEHR BESCHÄFTIGTEN FAHRPERSONALS (AETR)"),
         Schrift(10, true), Qt::AlignHCenter);
    y += 58;
    Hinweise(y, breite, Schrift(8, true));
    y += 10;
    Text(QStringLiteral("laUnternehmen"), 0, y, breite, 20,
         TranslateText("Vom Unternehmen auszufüllender Teil:"), kopf);
    y += 26;
    // The lambda does not move y itself; it hands y to Punkt for each entry, and the entries are
    // placed in list order.
    auto punkte = [&](std::initializer_list<std::pair<const char *, const char *>> liste) {
        for (const auto &[name, text] : liste)
            Punkt(y, name, text, wertX, breite);
    };
    auto ueberschrift = [&](const char *name, const char *text) {
        Ueberschrift(y, name, text, breite, 18, Schrift(10, true));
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
        // A translated label can need more than one line, so the measured height sets the step to
        // the next item. Labels start at 30 and are 310 wide, ending at 340, just before the value
        // column at 345.
        const double h = LabelHoehe(t, label, wertX - 35, 20);
        Text(QStringLiteral("la") + QString::fromLatin1(name), 30, y, wertX - 35, h, t, label);
        Wert(QStringLiteral("ed") + QString::fromLatin1(name), wertX, y, breite - wertX);
        y += h + 2;
    }
    y += 6;
    // The order matches Grund1 to Grund6 in fill; swapping two texts here would put the cross
    // beside the wrong reason.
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
        // Items 14 to 19: index 0 gives number 14 with box cbGrund1, index 5 gives number 19 with
        // box cbGrund6.
        const QString nr = QString::number(14 + i);
        Text(QStringLiteral("laNr") + nr, 0, y, 30, 20, nr + QLatin1Char('.'), label);
        Kaestchen(QStringLiteral("cbGrund%1").arg(i + 1), 34, y);
        Text(QStringLiteral("laGrund%1").arg(i + 1), 60, y, breite - 60, 34,
             TranslateText(gruende[i]), label);
        // The fourth reason has the longest text and gets 38 units instead of 26, so that it does
        // not run into the fifth.
        y += i == 3 ? 38 : 26;
    }
    y += 8;
    // The item number is placed before the helper receives y, so it stands level with the start of
    // the signature block. Items 21 and 22 follow the same order.
    Text(QStringLiteral("laNr20"), 0, y, 30, 20, QStringLiteral("20."), label);
    FirmaUnterschrift(y, 30, 190, TranslateText("Für das Unternehmen, Ort:"));
    Text(QStringLiteral("laNr21"), 0, y, 30, 20, QStringLiteral("21."), label);
    Bestaetigung(y, 30, breite,
                 TranslateText("Ich, der Fahrer / Fahrerin bestätige, dass ich im vorstehend "
                               "genannten Zeitraum kein unter den Anwendungsbereich"),
                 TranslateText("der Verordnung EG Nr 561/2006 oder des AETR fallendes Fahrzeug "
                               "gelenkt habe."));
    Text(QStringLiteral("laNr22"), 0, y, 30, 20, QStringLiteral("22."), label);
    FahrerUnterschrift(y, 30, 40, TranslateText("Ort"), breite);
    SeiteEinrichten(5, 5, 10, 15);
}

void TqrArbeitsfreieTage_EU::fill(const Werte &w)
{
    FillFelder(w, w.FirmaOrt);
    const TRecBescheinigung &b = Bescheinigung();
    // Grund7 is not read, because this layout has six boxes. Each flag is passed on by itself, so
    // several set reasons give several crosses.
    const bool gruende[] = {b.Grund1, b.Grund2, b.Grund3, b.Grund4, b.Grund5, b.Grund6};
    for (int i = 0; i < 6; ++i)
        Kreuz(QStringLiteral("cbGrund%1").arg(i + 1), gruende[i]);
}

QStringList TqrArbeitsfreieTage_EU::FussNotiz() const
{
    // Explains the (*) mark that ends each of the six reason labels.
    return {TranslateText("(*) Nur ein Kästchen ankreuzen")};
}
