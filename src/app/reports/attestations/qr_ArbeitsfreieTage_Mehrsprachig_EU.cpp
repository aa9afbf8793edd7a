/*
 * Lays out and fills a one-page driver attestation whose labels stand in German, French and Dutch
 * together. Gestalten runs once while the report is set up and creates named items at fixed
 * positions, moving a running y down the page. fill then runs for each attestation and writes into
 * those same items, which are found by name, so the names used in both methods have to agree.
 * FussNotiz supplies the lines that the base class joins into the footer.
 */
#include "qr_ArbeitsfreieTage_Mehrsprachig_EU.h"

#include "tu_hcomplib_text.h"

// Positions are added up by hand and no label is measured, so a longer text or a larger font means
// adjusting the steps that follow it. Starting from 0, the last signature line ends up at y = 862,
// which has to fit into the band height that SeiteEinrichten works out.
void TqrArbeitsfreieTage_Mehrsprachig_EU::Gestalten()
{
    const QFont label = Schrift(9);
    const QFont klein = Schrift(7);
    const double breite = 718;
    double y = 0;
    const char *titel[] = {
        "Bescheinigung von Tätigkeiten gemäss der Verordnung (EG) Nr. 561/2006 oder gemäss dem "
        "AETR",
        "Formulaire d'attestation d'activité à utiliser dans le cadre du Règlement (CE) n° "
        "561/2006 ou de l'AETR",
        "Verklaring van activiteiten op grond van Verordening (EG) Nr. 561/2006 of het AETR",
    };
    for (int i = 0; i < 3; ++i) {
        Text(QStringLiteral("laTitel%1").arg(i + 1), 0, y, breite, 16, TranslateText(titel[i]),
             Schrift(10, true), Qt::AlignHCenter);
        y += 16;
    }
    y += 6;
    const char *hinweise[] = {
        "Vor jeder Fahrt maschinenschriftlich ausfüllen und zu unterschreiben - Zusammen mit den "
        "Original-Fahrtenschreiberaufzeichnungen aufzubewahren",
        "A remplir en dactylogtraphie et à signer avant tout voyage - A joindre aux en "
        "registrements du tachygraphe qui doivent être conservés",
        "Vóór de rit machinaal in te vullen en te ondertekenen - Samen met de originele "
        "tachograafgegevens te bewaren op de daartoe geeignende plaats",
        "Falsche Bescheinigungen stellen einen Verstoss gegen geltendes Recht dar",
        "Les fausses attestations constituent une infraction",
        "Het doen van een valse opgave is een misdrijf",
    };
    Linie(QStringLiteral("liHinweis1"), 200, y, 318);
    y += 2;
    // Two blocks of three hints, each closed by a rule. After the third hint y is 92, the rule is
    // drawn at 93 and y moves on to 96, so the fourth hint starts clear of it; after the sixth y
    // is 136.
    for (int i = 0; i < 6; ++i) {
        Text(QStringLiteral("laHinweis%1").arg(i + 1), 0, y, breite, 12, TranslateText(hinweise[i]),
             klein, Qt::AlignHCenter);
        y += 12;
        if (i == 2 || i == 5) {
            Linie(QStringLiteral("liHinweis%1").arg(i == 2 ? 2 : 3), 200, y + 1, 318);
            y += 4;
        }
    }
    y += 6;
    // Puts the label at y and its value 14 below, indented by 10, under the prefixes "la" and
    // "ed". It leaves y alone so that two fields can share a row; the caller has to step on. The
    // default width repeats breite as a literal because a default argument cannot use a local
    // variable, so the two must be changed together.
    auto punkt = [&](const char *name, const char *text, double x = 0, double w = 718) {
        Text(QStringLiteral("la") + QString::fromLatin1(name), x, y, w, 14, TranslateText(text),
             label);
        Wert(QStringLiteral("ed") + QString::fromLatin1(name), x + 10, y + 14, w - 10);
    };
    // Unlike punkt, this takes the complete item name and moves y itself, by 20.
    auto ueberschrift = [&](const char *name, const char *text) {
        Text(QString::fromLatin1(name), 0, y, breite, 18, TranslateText(text), Schrift(11));
        y += 20;
    };
    punkt("Firma", "1. Name des Unternehmens / Nom de l'entreprise / Naam van de onderneming:");
    y += 34;
    punkt("Adresse", "2. Straße, Hausnr., PLZ, Ort, Land / Rue, code postal, ville, pays / Straat "
                     "en huisnr., postcode, gemeente, land:");
    y += 34;
    // Telephone and fax share one label across the full width, so their values are placed
    // directly, at 10 to 350 and 370 to 710. The names edTel and edFax are the ones FillFelder
    // looks up.
    Text(QStringLiteral("laTelFax"), 0, y, breite, 14,
         TranslateText(
             "3. Tel.-Nr. (int. Vorwahl) / N° de tél. (préf . Int.) / Tel.-nummer (int. Netnr) / "
             "4. Fax-Nr. / n° télécoupieur / Fax.:"),
         label);
    Wert(QStringLiteral("edTel"), 10, y + 14, 340);
    Wert(QStringLiteral("edFax"), 370, y + 14, 340);
    y += 34;
    punkt("EMail", "5. E-Mail-Adresse / Adresse courrier éléctronique / E-mailadres:");
    y += 36;
    ueberschrift("laIch", "Ich, der/die Unterzeichnete / Le soussigné / Ondergetekende:");
    punkt("Unterzeichner", "6. Name / Nom / Naam:");
    y += 34;
    punkt(
        "Position",
        "7. Position im Unternehmen / Fonction dans l'entreprise / Functie binnen de onderneming:");
    y += 36;
    ueberschrift("laErklaere", "erkläre, dass sich der Fahrer / die Fahrerin / déclare que le "
                               "conducteur / verklaart dat de bestuurder:");
    // Both fields use the same y: the name takes 0 to 400, the date of birth 410 to 718, which is
    // exactly the right edge. y advances once, after both.
    punkt("Fahrer", "8. Name / Nom / Naam:", 0, 400);
    punkt("Geburtsdatum", "9. Geburtsdatum / Date de naissance / Geboortedatum:", 410, 308);
    y += 34;
    // This label runs over two lines: the first is plain text, the second goes through punkt,
    // which also creates edAusweis for the value.
    Text(
        QStringLiteral("laAusweis"), 0, y, breite, 14,
        TranslateText("10. Nr. des Führerscheins, Personalausweis oder Reisepass / N° du permis de "
                      "conduire, carte d'identité ou passeport /"),
        label);
    y += 14;
    punkt("Ausweis", "Nummer van het rijbewijs, identiteitskaart of het paspoort:");
    y += 36;
    ueberschrift("laZeitraum", "im Zeitraum / au cours de la période / tijdens de periode:");
    punkt("Von", "11. von (Uhrzeit Tag-Monat-Jahr) / du (heure jour-mois-année) / van (tijdstip "
                 "dag-maand-jaar)");
    y += 34;
    punkt("Bis", "12. bis (Uhrzeit Tag-Monat-Jahr) / au (heure jour-mois-année) / tot en met "
                 "(tijdstip dag-maand-jaar)");
    y += 38;
    // Reasons 13 and 14: a row of three boxes, one per language; 15: three lines with a box each.
    const char *zeilen[2][3] = {
        {"im Krankheitsurlaub befand (**) /", "était en congé de maladie (**) /",
         "met ziekteverlof is geweest (**)"},
        {"im Erholungsurlaub befand (**) /", "était en congé annuel (**) /",
         "verlof heeft  gehad (**)"},
    };
    for (int g = 0; g < 2; ++g) {
        Text(QStringLiteral("laNr%1").arg(13 + g), 0, y, 26, 18, QStringLiteral("%1.").arg(13 + g),
             label);
        for (int s = 0; s < 3; ++s) {
            // The columns start at 28, 258 and 488. Each text begins 20 to the right of its box,
            // so the last one runs from 508 to 713 and stays within 718.
            const double x = 28 + s * 230;
            // Both parts of the name count from 1: item 13 gives cbGrund1_1 to cbGrund1_3, item 14
            // gives cbGrund2_1 to cbGrund2_3. fill builds the same names.
            Kaestchen(QStringLiteral("cbGrund%1_%2").arg(g + 1).arg(s + 1), x, y);
            Text(QStringLiteral("laGrund%1_%2").arg(g + 1).arg(s + 1), x + 20, y, 205, 18,
                 TranslateText(zeilen[g][s]), label);
        }
        y += 24;
    }
    const char *fahrzeug[] = {
        "ein vom Anwendungsbereich der Vo. EG Nr. 561/2006 - des AETR ausgenommenes Fahrzeug "
        "gelenkt hat (**)",
        "conduisait un véhicule exclu du champ d'application du règlement (CE) n° 561/2006 ou de "
        "l'AETR (**)",
        "een voertuig heeft bestuurd dat niet onder Vo. Nr. 561/2006 of de AETR-overeenkomst "
        "valt (**)",
    };
    Text(QStringLiteral("laNr15"), 0, y, 26, 18, QStringLiteral("15."), label);
    for (int s = 0; s < 3; ++s) {
        // Item 15 shows the flag Grund4, hence the 4 in the names instead of a 3 that would
        // continue the rows above.
        Kaestchen(QStringLiteral("cbGrund4_%1").arg(s + 1), 28, y);
        Text(QStringLiteral("laGrund4_%1").arg(s + 1), 48, y, breite - 48, 18,
             TranslateText(fahrzeug[s]), label);
        y += 20;
    }
    y += 8;
    Text(QStringLiteral("laFirmaCaption"), 0, y, breite, 14,
         TranslateText("16. Für das Unternehmen / Par l'entreprise / namens de onderneming:"),
         label);
    y += 16;
    Text(QStringLiteral("laFirmaOrtCaption"), 10, y, 200, 14, TranslateText("Ort / lieu / plaats"),
         label);
    Text(QStringLiteral("laFirmaDatumCaption"), 240, y, 200, 14,
         TranslateText("Datum / Date / Datum"), label);
    Text(QStringLiteral("laFirmaUnterschrift"), 460, y, 250, 14,
         TranslateText("Unterschrift / Signature / handtekening"), label);
    Wert(QStringLiteral("edFirmaOrt"), 10, y + 14, 220);
    Wert(QStringLiteral("edFirmaDatum"), 240, y + 14, 200);
    Linie(QStringLiteral("liFirmaUnterschrift"), 460, y + 34, 250);
    y += 42;
    const char *bestaetigung[] = {
        "17. Ich, der Fahrer / Fahrerin bestätige, dass ich im vorstehend genannten Zeitraum kein "
        "unter den Anwendungsbereich der Vo.EG Nr 561/2006 oder des AETR fallendes Fahrzeug "
        "gelenkt habe.",
        "Le soussigné, conducteur, confirme na pas avoir conduit un véhicule relevant du champ "
        "d'application du règlement (CE) n° 561/2006 ou de l'AETR au cours de la période "
        "susmentionnée.",
        "Ondergetekende, de bestuurder, verklaart gedurende bovengenoemde periode geen voertuig "
        "te hebben bestuurd waarop Vo. (EG) nr. 561/2006 of de AETR-overeenkomst van toepassing "
        "is.",
    };
    for (int i = 0; i < 3; ++i) {
        // A height of 26 instead of 14 leaves room for a second line, since Text wraps at the
        // given width.
        Text(QStringLiteral("laBestaetigung%1").arg(i + 1), 0, y, breite, 26,
             TranslateText(bestaetigung[i]), label);
        y += 26;
    }
    y += 4;
    Text(QStringLiteral("laFahrerOrtCaption"), 10, y, 200, 14, TranslateText("Ort / lieu / plaats"),
         label);
    Text(QStringLiteral("laFahrerDatumCaption"), 240, y, 200, 14,
         TranslateText("Datum / Date / Datum"), label);
    Text(QStringLiteral("laFahrerUnterschrift1"), 460, y, 250, 14,
         TranslateText("Unterschrift des Fahrers / Signature du conducteur/"), label);
    Text(QStringLiteral("laFahrerUnterschrift2"), 460, y + 14, 250, 14,
         TranslateText("Handtekening van de bestuurder"), label);
    Wert(QStringLiteral("edFahrerOrt"), 10, y + 14, 220);
    Wert(QStringLiteral("edFahrerDatum"), 240, y + 14, 200);
    // The driver's caption takes two lines and reaches down to y + 28, so this line sits at y + 40
    // and not at y + 34 as on the company's side.
    Linie(QStringLiteral("liFahrerUnterschrift"), 460, y + 40, 250);
    // The margins are millimetres in the order top, bottom, left, right.
    SeiteEinrichten(5, 10, 10, 10);
}

void TqrArbeitsfreieTage_Mehrsprachig_EU::fill(const Werte &w)
{
    const TRecBescheinigung &b = Bescheinigung();
    // The company signs at the place stored in the attestation, the same text that FillFelder puts
    // on the driver's side. The national form passes the company's own town instead.
    FillFelder(w, b.Ort);
    // One flag drives the three language boxes of its reason. With only Grund2 set, cbGrund2_1 to
    // cbGrund2_3 get an X and the other six boxes are emptied, which also removes crosses left by
    // the attestation before.
    for (int s = 1; s <= 3; ++s) {
        Kreuz(QStringLiteral("cbGrund1_%1").arg(s), b.Grund1);
        Kreuz(QStringLiteral("cbGrund2_%1").arg(s), b.Grund2);
        Kreuz(QStringLiteral("cbGrund4_%1").arg(s), b.Grund4);
    }
}

// One entry per language; InitReport joins them with line breaks, so they become three lines of
// the single footnote item.
QStringList TqrArbeitsfreieTage_Mehrsprachig_EU::FussNotiz() const
{
    return {TranslateText("(**) Nur einer der Kästen 13, 14 oder 15 kann angekreuzt werden"),
            TranslateText("(**) Ne cocher qu'une des cases 13, 14, ou 15"),
            TranslateText("(**) Siechts één van de vakjes 13, 14 of 15 aankruisen")};
}
