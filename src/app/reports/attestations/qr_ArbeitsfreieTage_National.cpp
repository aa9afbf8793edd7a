/*
 * Lays out and fills the German one-page attestation, mostly from building blocks of the base
 * class. Gestalten passes a running y by reference through these blocks, so their order in the
 * code is the order on the page. fill later finds the created items by name and replaces their
 * texts for each attestation.
 */
#include "qr_ArbeitsfreieTage_National.h"

#include "tu_hcomplib_text.h"

void TqrArbeitsfreieTage_National::Gestalten()
{
    const QFont label = Schrift(10);
    const double breite = 699;
    // Left edge of the value column; Punkt lets labels use the 340 units up to 5 before it and
    // gives the values the remaining 354.
    const double wertX = 345;
    double y = 0;
    Text(QStringLiteral("laTitel1"), 0, y, breite, 36,
         TranslateText(
             "Nachweis über berücksichtigungsfreie Tage gemäss § 20  Fahrpersonalverordnung vom "
             "30.01.2008"),
         Schrift(11), Qt::AlignHCenter);
    y += 40;
    Hinweise(y, breite, Schrift(8));
    y += 12;
    // Both lambdas only bind the layout constants; y is captured by reference and moved on by the
    // base helpers, so no step is needed between the calls.
    auto punkt = [&](const char *name, const char *text) { Punkt(y, name, text, wertX, breite); };
    auto ueberschrift = [&](const char *name, const char *text) {
        Ueberschrift(y, name, text, breite, 20, Schrift(12));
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
    // At 34 this text may be taller than its row of 28. It can reach into the row of item 14
    // because the text there ends at x = 340, left of this one.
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
    // Second line of item 15, placed 16 lower by hand; the step of 44 below covers both lines.
    Text(QStringLiteral("laGrund4b"), 60, y + 16, 200, 18, TranslateText("hat (**)"), label);
    y += 44;
    FirmaUnterschrift(y, 0, 220, TranslateText("16. Für das Unternehmen, Ort:"));
    Bestaetigung(y, 0, breite,
                 TranslateText("17. Ich, der Fahrer / Fahrerin bestätige, dass ich im vorstehend "
                               "genannten Zeitraum kein unter den Anwendungsbereich"),
                 TranslateText("der Verordnung EG Nr 561/2006, des §1 FPersV oder des AETR "
                               "fallendes Fahrzeug gelenkt habe."));
    FahrerUnterschrift(y, 0, 60, TranslateText("18. Ort"), breite);
    SeiteEinrichten(5, 10, 10, 15);
}

void TqrArbeitsfreieTage_National::fill(const Werte &w)
{
    // The company's place of signing is its own town here, while the driver's place comes from the
    // attestation.
    FillFelder(w, w.FirmaOrt);
    const TRecBescheinigung &b = Bescheinigung();
    // Printed numbers and flags differ: 13 is Grund1, 13a is Grund7, 14 is Grund2 and 15 is
    // Grund4. The box names follow the flags.
    Kreuz(QStringLiteral("cbGrund1"), b.Grund1);
    Kreuz(QStringLiteral("cbGrund7"), b.Grund7);
    Kreuz(QStringLiteral("cbGrund2"), b.Grund2);
    Kreuz(QStringLiteral("cbGrund4"), b.Grund4);
}

QStringList TqrArbeitsfreieTage_National::FussNotiz() const
{
    return {TranslateText("(**) Nur einer der Kästen 13, 13a, 14 oder 15 kann angekreuzt werden")};
}
