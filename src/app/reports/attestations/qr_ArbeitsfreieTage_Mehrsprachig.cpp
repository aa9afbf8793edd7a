/*
 * Lays out the multilingual attestation for previous days without proof of working hours and fills
 * it from one attestation record. Gestalten places German texts with their translations along a
 * running y position and creates the value fields empty. Afterwards fill looks these fields up by
 * name, sets their texts and ticks the boxes. The record has seven reasons but the form has three
 * boxes, so fill also maps one onto the other.
 */
#include "qr_ArbeitsfreieTage_Mehrsprachig.h"

#include "tu_hcomplib_text.h"

void TqrArbeitsfreieTage_Mehrsprachig::Gestalten()
{
    const QFont fett = Schrift(10, true);
    const QFont klein = Schrift(9);
    const double breite = 718;
    double y = 0;
    // Places a text at the current y and then moves y down by its height. Items that share a row
    // are therefore placed with Text or Wert directly, and y is moved once after the last of them.
    auto zeile = [&](const QString &name, double x, double w, double h, const char *text,
                     const QFont &font) {
        Text(name, x, y, w, h, TranslateText(text), font);
        y += h;
    };
    zeile(QStringLiteral("laTitel1"), 0, breite, 20,
          "Bescheinigung gemäß Fahrpersonalverordnung (FPersV) über Vortage ohne "
          "Arbeitszeitnachweis",
          Schrift(11, true));
    zeile(QStringLiteral("laTitel2"), 0, breite, 56,
          "(Certificate of the Ordinance on Crews of Vehicles for previous days without proof of "
          "working hours / Certificat délivré conformément du règlement relatif à l'équipage des "
          "véhicules pour les jours précédents sans attestation d'heures des travail / "
          "Certificato a norma del regolamento sul personale viaggiante concernente giorni "
          "precedenti senza certificati sugli orari di lavoro)",
          klein);
    y += 8;
    Text(QStringLiteral("laDerFahrer"), 0, y, 90, 16, TranslateText("Der Fahrer"), fett);
    Wert(QStringLiteral("edFahrer"), 100, y, 600);
    y += 16;
    zeile(QStringLiteral("laDerFahrer2"), 0, 300, 16,
          "(The driver / La conducteur / il conducante)", klein);
    // The preceding text has already moved y, so the rule lies 32 units below the top of the
    // driver row, with the caption for the name right beneath it.
    Linie(QStringLiteral("liFahrer"), 100, y, 600);
    zeile(QStringLiteral("laName"), 100, 600, 16,
          "Name, Vorname (name, first name / nom, prénom / cognome, nome)", klein);
    y += 8;
    // This row holds both forms of the date: edDatum for a single day, and the from and to fields
    // for a period. All of them are always created, and fill leaves the unused ones empty. The
    // last field ends at 670, within the width of 718.
    Text(QStringLiteral("laKannFuer"), 0, y, 90, 16, TranslateText("kann für den"), fett);
    Wert(QStringLiteral("edDatum"), 90, y, 100);
    Text(QStringLiteral("laZeitraumVom"), 195, y, 150, 16, TranslateText("bzw. den Zeitraum vom"),
         fett);
    Wert(QStringLiteral("edDatumVon"), 345, y, 95);
    Wert(QStringLiteral("edZeitVon"), 440, y, 50);
    Text(QStringLiteral("laBis"), 495, y, 30, 16, TranslateText("bis:"), fett);
    Wert(QStringLiteral("edDatumBis"), 525, y, 95);
    Wert(QStringLiteral("edZeitBis"), 620, y, 50);
    y += 18;
    zeile(QStringLiteral("laKannFuer2"), 0, breite, 30,
          "(is not able, for .... or for the period from .... to .... / ne peut pas pour la date "
          "du .... pour la période du .... au .... / non puo, per il ....(data) o per il periodo "
          "dal .... al .... )",
          klein);
    y += 6;
    zeile(QStringLiteral("laNachweis"), 0, breite, 46,
          "keinen Nachweis über eine Tätigkeit an den Vortagen gemäß Artikel 15 Abs. 7 der "
          "Verordnung (EWG) Nr. 3821/85 oder Artikel 10 Abs. 1 Buchstabe d des Europäischen "
          "Übereinkommens über die Arbeit des im internationalen Straßenverkehr beschäftigten "
          "Fahrpersonals (AETR) vorlegen, weil er",
          fett);
    zeile(QStringLiteral("laNachweis2"), 0, breite, 72,
          "(to furnish proof of his working hours on previous days in accordance with Article 15 "
          "para. 7 of the Council Regulation (EEC) No. 3821/85 or with Article 10 para. 1 letter "
          "d of the AETR, because he / présenter conformément au paragraphe 7 de l'article 15 du "
          "règlement (CEE) n° 3821/85 ou conformément à la lettre d) du paragraphe 1 de "
          "l'article 10 de l'AETR une attestation portant sur une activité exercée pendant les "
          "jours précédents, parce qu'il / presantare nessun certificato riguardante le attivita "
          "esercitate nei giomi precedenti a norma dell'articolo 15, 7° comma, del regolamento "
          "(CEE) n. 3821/85 o a norma dell'articolo 10, 1° comma, lettera d dell'AETR, in "
          "quànto)",
          klein);
    y += 8;
    // One reason with its translation. The height belongs to the translation and also sets the
    // distance to the next reason, so a longer translation needs a larger value here.
    struct Grund
    {
        const char *deutsch, *uebersetzung;
        double hoehe;
    };
    const Grund gruende[] = {
        {"* krank war, Urlaub, Frei- oder Ruhezeit hatte",
         "(was sick, on leave, had free or rest periods / était malade, en congés, avait des "
         "heures de repos ou de loisir / era malato, in vacanza, tempo libero, tempo di riposo)",
         30},
        {"* keine oder nur solche Fahrzeuge gelenkt hat, für die eine Nachweispflicht nach den "
         "o.a. Vorschriften nicht besteht",
         "(did not drive at all or only those vehicles for which he is not required to furnish "
         "proof under the above-mentioned provisions / n'avait pas conduit ou n'avait conduit "
         "que des véhicules pour lesquels la règlement cité au-dessus ne prévoit pas "
         "l'obligation de présenter une attestation / non ha guidato veicoli oppure ha guidato "
         "veicoli per i quali non esiste un obbligo di documentazione a norma della prascrizioni "
         "di cui sopra)",
         58},
        {"* aus folgenden sonstigen Gründen kein Fahrzeug gelenkt hat:",
         "(did not drive a vehicle for the following other reasons: / n'avait pas conduit de "
         "véhicule pour les raisons suivantes: / non ha guidato veicoli per i seguenti motivi:)",
         30},
    };
    for (int i = 0; i < 3; ++i) {
        Kaestchen(QStringLiteral("cbGrund%1").arg(i + 1), 0, y);
        Text(QStringLiteral("laGrund%1").arg(i + 1), 24, y, breite - 24, 32,
             TranslateText(gruende[i].deutsch), fett);
        // The second German text takes two lines, so its translation starts 32 units lower instead
        // of 16. With heights of 30, 58 and 30 and a gap of 6, the three reasons take 52, 96 and
        // 52 units.
        y += i == 1 ? 32 : 16;
        Text(QStringLiteral("laGrund%1Text").arg(i + 1), 24, y, breite - 24, gruende[i].hoehe,
             TranslateText(gruende[i].uebersetzung), klein);
        y += gruende[i].hoehe + 6;
    }
    // Two rules below the third reason leave room for the explanation it asks for. They are placed
    // relative to y without moving it; the step of 50 follows afterwards.
    Linie(QStringLiteral("liSonstige1"), 24, y + 18, breite - 24);
    Linie(QStringLiteral("liSonstige2"), 24, y + 40, breite - 24);
    y += 50;
    // This note and its translation are 440 wide and share their height with the stamp frame,
    // which starts at 460. For that reason y stays put until both sides are placed.
    Text(QStringLiteral("laAnkreuzen"), 0, y, 440, 16,
         TranslateText("* zutreffendes ankreuzen und ggf. erläutern"), fett);
    Text(QStringLiteral("laAnkreuzen2"), 0, y + 16, 440, 44,
         TranslateText(
             "(tick the appropriate box and specify if necessary / marquer d'une croix la mention "
             "qui correspond et préciser le cas échéant / Segnare con croce cio che interessa, "
             "all'occorrenza spiegazioni)"),
         klein);
    // The item is added without text and then turned into a frame through the returned reference.
    // It is 110 high, so the step of 124 further down leaves a gap of 14 below it.
    ReportItem &stempel =
        qbDetaildaten->AddItem(QStringLiteral("shFirmenstempel"), QRectF(460, y, 250, 110), {}, {});
    stempel.shape = ReportItem::Frame;
    Text(QStringLiteral("laFirmenstempel"), 465, y + 70, 240, 16, TranslateText("Firmenstempel"),
         fett);
    Text(QStringLiteral("laFirmenstempel2"), 465, y + 84, 240, 26,
         TranslateText("(Company stamp / Cachet de l'entreprise / Timbro dell'impresa)"), klein);
    y += 124;
    // The values come first and the rules 20 units lower, so place and date stand on their lines,
    // with the captions underneath.
    Wert(QStringLiteral("edOrt"), 0, y, 300);
    Wert(QStringLiteral("edUnterschriftDatum"), 400, y, 200);
    y += 20;
    Linie(QStringLiteral("liOrt"), 0, y, 300);
    Linie(QStringLiteral("liDatum"), 400, y, 200);
    Text(QStringLiteral("laOrt"), 0, y + 2, 300, 16,
         TranslateText("Ort") + QStringLiteral(" ") + TranslateText("(Place / Lieu / Luogo)"),
         klein);
    Text(QStringLiteral("laDatum"), 400, y + 2, 200, 16,
         TranslateText("Datum") + QStringLiteral(" ") + TranslateText("(Date / Date / Data)"),
         klein);
    y += 60;
    Linie(QStringLiteral("liUnterschrift"), 0, y, 400);
    // The German caption and the two halves of the translation are placed at fixed offsets from
    // the signature rule. The last one starts at 32 and is 14 high, so it ends at y + 46, just
    // inside the band height of y + 50.
    Text(QStringLiteral("laUnterschrift"), 0, y + 2, breite, 16,
         TranslateText("Unterschrift des Unternehmers oder seines Beauftragten"), fett);
    Text(QStringLiteral("laUnterschrift2"), 0, y + 18, breite, 14,
         TranslateText("(Signature of the employer or his authorized representative / "), klein);
    Text(QStringLiteral("laUnterschrift3"), 0, y + 32, breite, 14,
         TranslateText(
             "Signature de l'entrepreneur ou de son représentant / Firma dell'impranditore"),
         klein);
    qbDetaildaten->Height = y + 50;
    SeiteEinrichten(10, 10, 10, 10);
    // Set again after SeiteEinrichten, so the band ends at y + 50 whatever that call does to the
    // height. Text added below the signature needs a larger value in both places.
    qbDetaildaten->Height = y + 50;
}

// Works from the attestation record alone and leaves the passed values unused. Every field is
// written on each call, if need be with an empty text, so nothing from the previous attestation
// stays on the page. A place made up of blanks and a signature date of 0 both give an empty field.
void TqrArbeitsfreieTage_Mehrsprachig::fill(const Werte &)
{
    const TRecBescheinigung &b = Bescheinigung();
    // The item found is used at once, so each name passed here must be one that Gestalten has
    // created.
    auto set = [this](const char *name, const QString &text) {
        qbDetaildaten->Item(QString::fromLatin1(name))->text = text;
    };
    set("edFahrer", b.Fahrername);
    // Equal dates without times count as a single day and fill only edDatum. The same day with
    // times, say 08:00 to 12:00, counts as a period: edDatum stays empty and both dates and both
    // times are shown. Different dates without times fill the two dates only.
    const bool zeitraum = b.DatumVon != b.DatumBis || b.MitUhrzeit;
    const QString zeit = GetZeitFormat();
    set("edDatum", zeitraum ? QString() : DatumToStr(b.DatumVon));
    set("edDatumVon", zeitraum ? DatumToStr(b.DatumVon) : QString());
    set("edDatumBis", zeitraum ? DatumToStr(b.DatumBis) : QString());
    set("edZeitVon", b.MitUhrzeit ? FormatDateTimePattern(zeit, b.ZeitVon) : QString());
    set("edZeitBis", b.MitUhrzeit ? FormatDateTimePattern(zeit, b.ZeitBis) : QString());
    set("edOrt", b.Ort.trimmed().isEmpty() ? QString() : b.Ort);
    set("edUnterschriftDatum", b.Datum > 0 ? DatumToStr(b.Datum) : QString());
    // The first box covers sickness, leave and rest together, so any of the first three flags
    // ticks it, and only once. Grund4 belongs to the second box and Grund7 to the third; Grund5
    // and Grund6 are not read for this form.
    Kreuz(QStringLiteral("cbGrund1"), b.Grund1 || b.Grund2 || b.Grund3);
    Kreuz(QStringLiteral("cbGrund2"), b.Grund4);
    Kreuz(QStringLiteral("cbGrund3"), b.Grund7);
}
