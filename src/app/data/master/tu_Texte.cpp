#include "tu_Texte.h"

#include "fo_DM_tables.h"
#include "tu_Einstellungen.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

namespace {

struct TEintrag
{
    int textNr;
    const char *kuerzel;
    int statistik, bussgeld, verstoss, aktiv, typ, pruefung, toleranz, azg;
    const char *text;
};

// Event and infringement texts of record kind 10, in list order.
const TEintrag Eintraege[TexteStandard::AnzahlVerstosstexte] = {
    {1, "", 0, 0, 0, 0, 0, 0, 0, 0, "Arbeitsbeginn (Ende einer Tages-/Wochenruhezeit)"},
    {2, "", 0, 0, 0, 0, 0, 0, 0, 0, "Arbeitsende (Beginn einer Tages-/Wochenruhezeit)"},
    {3, "", 0, 0, 0, 0, 0, 0, 0, 0, "Tageslenkzeit"},
    {4, "", 0, 0, 0, 0, 0, 0, 0, 0, "Gesamtzeit zwischen ausreichenden Ruhezeiten"},
    {5, "", 0, 0, 0, 0, 0, 0, 0, 0, "Grösste zusammenhängende Ruhezeit"},
    {6, "", 0, 0, 0, 0, 0, 0, 0, 0, "Tagesruhezeit verkürzt, Ausgleich notwendig"},
    {7, "", 0, 0, 0, 0, 0, 0, 0, 0, "Tägl. Arbeitszeit verlängert"},
    {8, "", 0, 0, 0, 0, 0, 0, 0, 0, "Wöchentl. Arbeitszeit verlängert"},
    {9, "", 0, 0, 0, 0, 0, 0, 0, 0, "Durchschn. wöchentl. Arbeitszeit"},
    {105, "", 0, 0, 0, 0, 0, 0, 0, 0, "Anzahl Lenkzeitverlängerungen zu gross"},
    {1003, "TLZ1003", 1, 1, 1, 1, 0, 0, 0, 0, "*TAGESLENKZEITÜBERSCHREITUNG*"},
    {1005, "TRZ1005", 6, 5, 1, 1, 0, 0, 0, 0, "*TAGESRUHEZEIT ZU KURZ*"},
    {1006, "TRZ1006", 6, 5, 1, 1, 0, 0, 0, 0, "*KEINE TAGESRUHEZEIT INNERHALB 24/30STD*"},
    {1102, "LZU1102", 5, 4, 1, 1, 0, 0, 0, 0, "*FAHRTUNTERBRECHUNG VERKÜRZT*"},
    {1106, "TRZ1106", 6, 5, 1, 1, 0, 0, 0, 0, "*TAGESRUHEZEITVERKUERZUNG BEZOGEN AUF 24 STD*"},
    {1107, "TRZ1107", 6, 5, 1, 1, 0, 0, 0, 0, "*RUHEZEITBLOCKVERKÜRZUNG BEZOGEN AUF 24 STD*"},
    {1108, "TRZ1108", 2, 5, 1, 1, 0, 0, 0, 0, "*TAGESRUHEZEITVERKÜRZUNG MEHRFAHRERBESATZUNG*"},
    {1111, "LZU1111", 4, 3, 1, 1, 0, 0, 0, 0, "*FAHRTUNTERBRECHUNG ZU SPÄT EINGELEGT*"},
    {1112, "LZU1112", 4, 3, 1, 1, 0, 0, 0, 0, "*UNUNTERBROCHENE LENKZEIT ZU LANG*"},
    {1120, "TAZ1120", 0, 0, 1, 1, 0, 0, 0, 1, "*TÄGL. ARBEITSZEIT ZU LANG*"},
    {1999, "KMH1999", 0, 0, 1, 1, 0, 0, 0, 0, "*SPITZENGESCHWINDIGKEITSÜBERSCHREITUNG*"},
    {2102, "WLZ2102", 0, 2, 2, 1, 0, 0, 0, 0, "*WOCHENLENKZEIT ZU GROSS*"},
    {2104, "DLZ2104", 3, 2, 2, 1, 0, 0, 0, 0, "*DOPPELWOCHENLENKZEIT ZU GROSS*"},
    {2106, "WRZ2106", 7, 0, 2, 1, 0, 0, 0, 0, "*WOCHENRUHEZEIT NICHT ERFÜLLT*"},
    {2107, "WRZ2107", 7, 7, 2, 1, 0, 0, 0, 0, "*WOCHENRUHEZEIT VERKÜRZT*"},
    {2108, "WRZ2108", 7, 6, 2, 1, 0, 1, 1, 0, "*WOCHENRUHEZEIT ZU SPÄT EINGELEGT*"},
    {2109, "ATRZ2109", 7, 7, 2, 1, 0, 0, 0, 0, "*WOCHENRUHEZEITVERKÜRZUNG NICHT AUSGEGLICHEN*"},
    {2110, "AWRZ2110", 7, 0, 2, 1, 0, 0, 0, 0, "*TAGESRUHEZEITVERKÜRZUNG NICHT AUSGEGLICHEN*"},
    {2120, "WAZ2120", 0, 0, 2, 1, 0, 0, 0, 1, "*WÖCHENTL. ARBEITSZEIT ZU LANG*"},
    {1200, "AZU1200", 0, 0, 1, 0, 0, 0, 0, 1, "*ARBEITSZEITUNTERBRECHUNG ZU KURZ*"},
    {1202, "AZU1202", 0, 0, 1, 0, 0, 0, 0, 1, "*ARBEITSZEITUNTERBRECHUNG ZU SPÄT*"},
    {10, "", 0, 0, 0, 1, 0, 0, 0, 0, "Kontrollgerät nicht erforderlich - Anfang"},
    {11, "", 0, 0, 0, 1, 0, 0, 0, 0, "Kontrollgerät nicht erforderlich - Ende"},
    {12, "", 0, 0, 0, 1, 0, 0, 0, 0, "Fährüberfahrt/Zugfahrt"},
    {1004, "AZU1004", 0, 0, 1, 0, 0, 0, 0, 2, "*EINSATZZEIT ZU LANG*"},
    {1103, "LZU1103", 5, 4, 1, 1, 0, 0, 0, 0, "*FAHRTUNTERBRECHUNG*"},
    {13, "", 0, 0, 0, 0, 0, 0, 0, 0, "Zulässige Tagesruhezeitverkürzung"},
    {14, "", 0, 0, 0, 0, 0, 0, 0, 0, "Zulässige Wochenruhezeitverkürzung"},
    {2111, "WRZ2111", 7, 6, 2, 1, 0, 1, 1, 0, "*WOCHENRUHEZEIT VERKÜRZT*"},
};

// Long texts and references that differ from "Text2 = Text, the rest empty"; [0] AETR, [1]
// 561/2006.
struct TLang
{
    int textNr;
    const char *text2[2];
    const char *rechtsnorm[2];
    const char *euCode[2];
    const char *artikel[2];
};

#define BEIDE(x)                                                                                   \
    {                                                                                              \
        x, x                                                                                       \
    }
const char *const FPersGAETR = "§ 8 FPersG i.V.m. § 25 FPersV";
const char *const FPersG561 = "§ 8a FPersG";
#define FPERSG                                                                                     \
    {                                                                                              \
        FPersGAETR, FPersG561                                                                      \
    }

const TLang Lange[] = {
    {7, BEIDE("Tägliche Arbeitszeit verlängert"), BEIDE(""), BEIDE(""), BEIDE("")},
    {8, BEIDE("Wöchentliche Arbeitszeit verlängert"), BEIDE(""), BEIDE(""), BEIDE("")},
    {9, BEIDE("Durchschnittliche wöchentliche Arbeitszeit"), BEIDE(""), BEIDE(""), BEIDE("")},
    {1003,
     BEIDE("Tageslenkzeit von 9 Std.bzw. 2x wöchentl. 10 Std. überschritten"),
     FPERSG,
     {"AETR-6-1", "561-6-1"},
     {"Art. 6 (1) AETR", "Art. 6 (1) VO(EG)561/2006"}},
    {1005,
     {"Keine Mindestruhezeit von 8 Std. eingelegt", "Keine Mindestruhezeit von 9 Std. eingelegt"},
     FPERSG,
     {"AETR-8-1", "561-8-2"},
     {"Art. 8 (1) AETR", "Art. 8 (2) VO(EG)561/2006"}},
    {1006,
     {"Keine Mindestruhezeit von 8, 9 bzw. 11 Std. innerhalb von 24 Std. eingelegt",
      "Keine Mindestruhezeit von 9 bzw. 11 Std. innerhalb von 24 Std.eingelegt"},
     FPERSG,
     {"AETR-8-1", "561-8-2"},
     {"Art. 8 (1) AETR", "Art. 8 (2) VO(EG)561/2006"}},
    {1102,
     {"Keine ausreichende Fahrtunterbrechung von 45 Min. nach 4,5 Std. Lenkdauer",
      "keine ausreichende Fahrtunterbrechung nach 4,5 Std. Lenkdauer"},
     FPERSG,
     {"AETR-7-1", "561-7"},
     {"Art. 7 (1) AETR", "Art. 7 VO(EG)561/2006"}},
    {1106,
     {"Tagesruhezeit von min. 8, 9 bzw. 11 Std. nicht vollständig im 24 Std. Zeitraum",
      "Tagesruhezeit von min. 9 bzw. 11 Std. nicht vollständig im 24 Std. Zeitraum"},
     FPERSG,
     {"AETR-8-1", "561-8-2"},
     {"Art. 8 (1) AETR", "Art. 8 (2) VO(EG)561/2006"}},
    {1107,
     {"Bei Aufteilung z.B 2 + 2 + 8 Std., letzter Block nicht vollständig im 24 Std. Zeitraum",
      "Bei Aufteilung 3 + 9 Std., letzter Block nicht vollständig im 24 Std. Zeitraum"},
     FPERSG,
     {"AETR-8-1", "561-8-2"},
     {"Art. 8 (1) AETR", "Art. 8 (2) i.V.m. Art. 4g VO(EG)561/2006"}},
    {1108,
     {"Keine Mindestruhezeit von 8 Std. innerhalb von 30 Std.eingelegt",
      "Keine Mindestruhezeit von 9 Std. innerhalb von 30 Std.eingelegt"},
     FPERSG,
     {"AETR-7-1", "561-8-5"},
     {"Art. 8 (1) AETR", "Art. 8 (5)VO(EG)561/2006"}},
    {1111,
     {"Bei Aufteilung z.B. 15 + 15 + 15 Min., letzter Block nicht nach 4,5 Std. Lenkzeit eingelegt",
      "Bei Aufteilung 15 + 30 Min., letzter Block nicht nach 4,5 Std. Lenkzeit eingelegt"},
     FPERSG,
     {"AETR-7-1", "561-7"},
     {"Art. 7 (1) AETR", "Art. 7 VO(EG)561/2006"}},
    {1112,
     {"Ununterbrochener Lenkabschnitt größer als 4,5 Std.",
      "Ununterbrochener Lenkabschnitt größer als 4,5 Std"},
     FPERSG,
     {"", "561-7"},
     {"Art. 7 (1) AETR", "Art. 7 VO(EG)561/2006"}},
    {1120,
     {"Tägliche Arbeitzeit von max.10 Std. überschritten",
      "Tägliche Arbeitzeit von max.10 Std.überschritten"},
     BEIDE("§§ 22 + 23 ArbZG"),
     BEIDE(""),
     BEIDE("§ 3 ArbZG")},
    {1999,
     BEIDE("Zulässige Höchstgeschwindigkeit überschritten"),
     BEIDE("§ 24 STVG"),
     {"AETR-6-2", "561-6-2"},
     BEIDE("§§ 18 + 46 STVO")},
    {2102,
     {"", "Zulässige Wochenlenkzeit von 56 Std. überschritten"},
     {"", FPersG561},
     {"AETR-8-3", "561-6-3"},
     {"Art. 6 (2) AETR", "Art. 6 (2) VO(EG)561/2006"}},
    {2104,
     BEIDE("Zulässige Doppelwochenlenkzeit von 90 Std. überschritten"),
     FPERSG,
     {"AETR-8-3", "561-8-6"},
     {"Art. 8 (3) AETR", "Art. 6 (3) VO(EG)561/2006"}},
    {2106,
     BEIDE("Wochenruhezeit von weniger als 24 Std."),
     FPERSG,
     {"AETR-8-3", "561-8-6"},
     {"Art. 8 (3) AETR", "Art. 8 (6) VO(EG)561/2006"}},
    {2107,
     {"Wochenruhezeit von weniger als 24 bzw. 45 Std.", "Wochenruhezeit von weniger als 45 Std"},
     FPERSG,
     {"AETR-8-3", "561-8-6"},
     {"Art. 8 (3) AETR", "Art. 8 (6) VO(EG)561/2006"}},
    {2108,
     BEIDE("Wochenruhezeit später als nach 6 x 24 Std. eingelegt"),
     FPERSG,
     {"AETR-8-1", "561-8-7"},
     {"Art. 8 (3) AETR", "Art. 8 (6) VO(EG)561/2006"}},
    {2109,
     BEIDE("Wochenruhezeitverkürzung vor Ablauf der 3.Folgewoche nicht ausgeglichen"),
     FPERSG,
     BEIDE(""),
     {"Art. 8 (1) AETR", "Art. 8 (7) VO(EG)561/2006"}},
    {2110,
     {"Verkürzung der Tagesruhezeit von 11 Std. auf 9 Std. nicht ausgeglichen", ""},
     FPERSG,
     BEIDE(""),
     BEIDE("")},
    {2120, BEIDE("Zulässige wöchentliche Arbeitszeit von 60 Std. überschritten"),
     BEIDE("§§ 22 + 23 ArbZG"), BEIDE(""), BEIDE("§ 21a (4) ArbZG")},
    {1200,
     {"Arbeitsunterbrechung weniger als 30 bzw. 45 Min",
      "Arbeitsunterbrechung weniger als 30 bzw. 45 Min."},
     BEIDE("§§ 22 + 23 ArbZG"),
     BEIDE(""),
     BEIDE("§ 4 ArbZG")},
    {1202, BEIDE("Arbeitsunterbrechung später als nach 6 Std."), BEIDE("§§ 22 + 23 ArbZG"),
     BEIDE(""), BEIDE("§ 4 ArbZG")},
    {1004,
     {"Einsatzzeit zu lang", "*EINSATZZEIT ZU LANG*"},
     BEIDE("§ 16 AZG (Austria)"),
     BEIDE(""),
     BEIDE("§ 16 AZG (Austria)")},
    {1103,
     BEIDE("2. Teilunterbrechung verkürzt"),
     BEIDE("§ 8a FPersG"),
     {"", "561-7"},
     {"Art 8 (1) AETR", "Art. 7 VO(EG)561/2006"}},
    {13, BEIDE("Zulässige Tagesruhezeitverkürzung innerhalb 24 Std. Zeitraum"), BEIDE(""),
     BEIDE(""), BEIDE("")},
    {2111,
     BEIDE("Wochenruhezeit später als nach 12 x 24 Std. eingelegt"),
     FPERSG,
     {"AETR-8-3", "561-8-6"},
     {"Art. 8 (1) AETR", "Art. 8 (6) VO(EG)561/2006"}},
};
#undef BEIDE
#undef FPERSG

struct TParameter
{
    int textNr, typ, pruefung, toleranz, freigabe, azg;
    const char *text;
};

const TParameter Parameter[TexteStandard::AnzahlParametertexte] = {
    {1000, 0, 0, 1, 1, 0, "Tageslenkzeit normal"},
    {1010, 0, 0, 1, 1, 0, "Tageslenkzeit verlängert"},
    {1020, 1, 1, 1, 1, 0, "Zulässige Anzahl der Tageslenkzeitverlängerungen"},
    {1100, 0, 0, 1, 1, 0, "Tägliche Arbeitszeit normal"},
    {1110, 0, 0, 1, 1, 0, "Tägliche Arbeitszeit verlängert"},
    {2000, 0, 0, 1, 1, 0, "Höchstzulässige Lenkdauer"},
    {2010, 0, 0, 2, 1, 0, "Mindestdauer Fahrtunterbrechung 1. Abschnitt"},
    {2020, 0, 0, 2, 1, 0, "Mindestdauer Gesamtfahrtunterbrechung"},
    {2030, 0, 0, 2, 1, 0, "Regelmäßige tägliche Ruhezeit 1. Abschnitt"},
    {3000, 0, 0, 2, 1, 0, "Regelmäßige tägliche Ruhezeit"},
    {3010, 0, 0, 2, 1, 0, "Regelmäßige tägliche Ruhezeit 2. Abschnitt"},
    {3020, 0, 0, 2, 1, 0, "Tägliche Ruhezeit bei Aufteilung gesamt"},
    {3030, 0, 0, 2, 1, 0, "Reduzierte tägliche Ruhezeit"},
    {3040, 1, 1, 2, 1, 0, "Zulässige Anzahl der reduzierten tägl. Ruhezeit"},
    {3050, 0, 0, 2, 1, 0, "Tägliche Ruhezeit Mehrfahrerbesatzung"},
    {3060, 0, 0, 1, 1, 0, "Bezugszeitraum tägliche Ruhezeit"},
    {3070, 0, 0, 1, 1, 0, "Bezugszeitraum tägliche Ruhezeit Mehrfahrer"},
    {4000, 0, 1, 2, 1, 0, "Regelmäßige wöchentliche Ruhezeit"},
    {4010, 0, 1, 2, 1, 0, "Reduzierte wöchentliche Ruhezeit"},
    {4030, 0, 1, 1, 1, 0, "Bezugszeitraum Wochenruhezeit (in Stunden)"},
    {5000, 0, 1, 1, 1, 0, "Wöchentliche Lenkzeit"},
    {5010, 0, 1, 1, 1, 0, "Doppelwochenlenkzeit"},
    {5100, 0, 1, 1, 1, 0, "Wochenarbeitszeit normal"},
    {5110, 0, 1, 1, 1, 0, "Wochenarbeitszeit verlängert"},
    {6000, 0, 0, 1, 1, 0, "Tol. Ausgleich Tagesruhezeit"},
    {6010, 0, 1, 1, 1, 0, "Tol. Ausgleich reduzierte Wochenruhezeit"},
    {9000, 0, 0, 1, 1, 0, "Grenzwert Zustieg weiterer Fahrer"},
    {2022, 0, 0, 2, 1, 0, "Mindestdauer Fahrtunterbrechung 2. Abschnitt"},
    {2040, 0, 0, 1, 1, 0, "Tägliche Arbeitszeit 1"},
    {2042, 0, 0, 2, 1, 0, "Mindestpause Arbeitszeit 1"},
    {2044, 0, 0, 1, 1, 0, "Tägliche Arbeitszeit 2"},
    {2046, 0, 0, 2, 1, 0, "Mindestpause Arbeitszeit 2"},
    {2048, 0, 0, 1, 1, 1, "Längster Arbeitsabschnitt"},
    {2050, 0, 0, 1, 1, 2, "Mindestdauer Einzelpause Arbeitszeit"},
    {4032, 0, 1, 1, 1, 0, "Bezugszeitraum WRZ Pers.Bef.(in Stunden)"},
};

QString U(const char *s)
{
    return QString::fromUtf8(s);
}

int Index(int index, int count)
{
    return index < 0 || index >= count ? count - 1 : index;
}

} // namespace

namespace TexteStandard {

TRecUAVerstosstexteParameter Verstosseintrag(int index)
{
    const TEintrag &e = Eintraege[Index(index, AnzahlVerstosstexte)];
    TRecUAVerstosstexteParameter r;
    r.TextNr = e.textNr;
    r.KZStatistik = e.statistik;
    r.KZBussgeld = e.bussgeld;
    r.KZVerstoss = e.verstoss;
    r.KZAktiv = e.aktiv;
    r.KZTyp = e.typ;
    r.TYPPruefung = e.pruefung;
    r.TYPToleranz = e.toleranz;
    r.KZAZG = e.azg;
    r.Kuerzel = U(e.kuerzel);
    r.Baustein = r.Kuerzel;
    return r;
}

TRecVerstosstextSprache Verstosstext(int index, int uaTyp)
{
    const TEintrag &e = Eintraege[Index(index, AnzahlVerstosstexte)];
    TRecVerstosstextSprache r;
    r.Text = U(e.text);
    r.Text2 = r.Text;
    for (const TLang &l : Lange) {
        if (l.textNr != e.textNr)
            continue;
        // The old Regulation 3820/85 family carries the texts of 561/2006 with its own references.
        const int f = uaTyp == 1 ? 0 : 1;
        r.Text2 = U(l.text2[f]);
        r.Rechtsnorm = U(l.rechtsnorm[f]);
        r.EUCode = uaTyp == 0 ? QString() : U(l.euCode[f]);
        r.Artikel = U(l.artikel[f]);
        if (uaTyp == 0)
            r.Artikel.replace(QStringLiteral("VO(EG)561/2006"), QStringLiteral("VO(EWG)3820/85"));
    }
    return r;
}

int VerstossIndex(int textNr)
{
    for (int i = 0; i < AnzahlVerstosstexte; ++i)
        if (Eintraege[i].textNr == textNr)
            return i;
    return AnzahlVerstosstexte - 1;
}

TRecParametertext Parametereintrag(int index)
{
    const TParameter &p = Parameter[Index(index, AnzahlParametertexte)];
    TRecParametertext r;
    r.TextNr = p.textNr;
    r.KZTyp = p.typ;
    r.TYPPruefung = p.pruefung;
    r.TYPToleranz = p.toleranz;
    r.Freigabe = p.freigabe;
    r.KZAZG = p.azg;
    r.Text = U(p.text);
    return r;
}

} // namespace TexteStandard

// ---------------------------------------------------------------------------------------------
tuTexte::tuTexte(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuTexte::~tuTexte() = default;

const Columns<TRecTexte> &tuTexte::columns() const
{
    using C = Column<TRecTexte>;
    using R = TRecTexte;
    static const Columns<TRecTexte> list = {
        C::integer("Satzart", &R::Satzart),
        C::integer("TextNr", &R::TextNr),
        C::integer("Wertigkeit", &R::Wertigkeit),
        C::integer("Sprachcode", &R::Sprachcode),
        C::text("Text", &R::Text, 50),
        C::text("Kuerzel", &R::Kuerzel, 10),
        C::text("Rechtsnorm", &R::Rechtsnorm, 50),
        C::integer("KZVerstoss", &R::KZVerstoss),
        C::integer("KZStatistik", &R::KZStatistik),
        C::integer("KZBussgeld", &R::KZBussgeld),
        C::integer("KZAktiv", &R::KZAktiv),
        C::integer("KZTyp", &R::KZTyp),
        C::integer("TYPPruefung", &R::TYPPruefung),
        C::integer("TYPToleranz", &R::TYPToleranz),
        C::integer("Freigabe", &R::Freigabe),
        C::integer("Gruppe1", &R::Gruppe1),
        C::integer("Gruppe2", &R::Gruppe2),
        C::integer("Gruppe3", &R::Gruppe3),
        C::dateTime("ErfDatum", &R::ErfDatum),
        C::text("ErfBenutzer", &R::ErfBenutzer, 10),
        C::dateTime("UpdDatum", &R::UpdDatum),
        C::text("UpdBenutzer", &R::UpdBenutzer, 10),
        C::text("Baustein", &R::Baustein, 20),
        C::text("EUCode", &R::EUCode, 20),
        C::text("LaenderCode", &R::LaenderCode, 50),
        C::text("Artikel", &R::Artikel, 50),
        C::text("Text2", &R::Text2, 100),
        C::integer("UATyp", &R::UATyp),
        C::integer("KZAZG", &R::KZAZG),
    };
    return list;
}

bool tuTexte::CreateTable()
{
    if (!TuAbsFBasis::CreateTable())
        return false;
    const int sprache = GetLanguageNumber();
    SchreibeVerstosstexte(sprache);
    SchreibeParametertexte(sprache);
    return true;
}

void tuTexte::InitSatz()
{
    ID = 0;
    Rec = TRecTexte();
    Rec.ErfDatum = Rec.UpdDatum = Now();
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("HVB");
}

void tuTexte::ClearSatz()
{
    ID = 0;
    Rec.Satzart = Rec.TextNr = Rec.Wertigkeit = 0;
    Rec.ErfDatum = Rec.UpdDatum = Now();
    Rec.ErfBenutzer = Rec.UpdBenutzer = QStringLiteral("HVB");
}

void tuTexte::GetSatz(THvbQuery &q)
{
    if (!q.FieldByName(QStringLiteral("TextNr")).IsValid()) {
        SetFehlercode(TuFehler::SQLFehler);
        return;
    }
    ColumnTable::GetSatz(q);
}

bool tuTexte::openText(int satzart, int textNr, int uaTyp, int sprache)
{
    if (!m_leseQuery) {
        m_leseQuery = std::make_unique<THvbQuery>();
        m_leseQuery->SetConnection(GetConnection());
        m_leseQuery->SetSQL(
            QStringLiteral("Select * from TEXTE where Satzart = :Satzart and Sprachcode = "
                           ":Sprachcode and TextNr = :TextNr and UATyp = :UATyp "));
    }
    THvbQuery &q = *m_leseQuery;
    q.Close();
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(satzart);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    q.ParamByName(QStringLiteral("TextNr")).SetAsInteger(textNr);
    q.ParamByName(QStringLiteral("UATyp")).SetAsInteger(uaTyp);
    if (!q.Open()) {
        SetFehlertext(q.LastErrorText());
        SetFehlercode(TuFehler::SQLFehler);
        return false;
    }
    return !q.Eof();
}

void tuTexte::LeseText()
{
    SetFehlercode(0);
    if (!openText(Rec.Satzart, Rec.TextNr, Rec.UATyp, Rec.Sprachcode)) {
        if (GetFehlercode() == 0)
            SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        GetSatz(*m_leseQuery);
    }
    m_leseQuery->Close();
}

void tuTexte::SchreibeVerstosstexte(int sprache)
{
    for (int i = 0; i < TexteStandard::AnzahlVerstosstexte; ++i)
        ErgaenzeVerstosstextAETR(i, sprache);
    for (int i = 0; i < TexteStandard::AnzahlVerstosstexte; ++i)
        ErgaenzeVerstosstextEG(i, sprache);
}

void tuTexte::ErgaenzeVerstosstextAETR(int index, int sprache)
{
    ErgaenzeVerstosstext(index, sprache, 1);
}

void tuTexte::ErgaenzeVerstosstextEG(int index, int sprache)
{
    ErgaenzeVerstosstext(index, sprache, 2);
}

void tuTexte::setInfringementTexts(int index, int uaTyp)
{
    const TRecUAVerstosstexteParameter e = TexteStandard::Verstosseintrag(index);
    const TRecVerstosstextSprache t = TexteStandard::Verstosstext(index, uaTyp);
    Rec.Text = TranslateText(t.Text);
    Rec.Text2 = TranslateText(t.Text2);
    Rec.Rechtsnorm = TranslateText(t.Rechtsnorm);
    Rec.EUCode = TranslateText(t.EUCode);
    Rec.LaenderCode = TranslateText(t.LaenderCode);
    Rec.Artikel = TranslateText(t.Artikel);
    Rec.Kuerzel = TranslateText(e.Kuerzel);
    Rec.Baustein = TranslateText(e.Baustein);
}

void tuTexte::ErgaenzeVerstosstext(int index, int sprache, int uaTyp)
{
    const TRecUAVerstosstexteParameter e = TexteStandard::Verstosseintrag(index);
    InitSatz();
    Rec.Satzart = e.Satzart;
    Rec.TextNr = e.TextNr;
    Rec.Sprachcode = sprache;
    Rec.UATyp = uaTyp;
    if (FindSatz({QStringLiteral("Satzart"), QStringLiteral("Sprachcode"), QStringLiteral("TextNr"),
                  QStringLiteral("UATyp")},
                 {Rec.Satzart, sprache, Rec.TextNr, uaTyp}) > 0)
        return;
    InitSatz();
    Rec.Satzart = e.Satzart;
    Rec.TextNr = e.TextNr;
    Rec.Sprachcode = sprache;
    Rec.UATyp = uaTyp;
    setInfringementTexts(index, uaTyp);
    Rec.KZAktiv = e.KZAktiv;
    Rec.KZVerstoss = e.KZVerstoss;
    Rec.KZAZG = e.KZAZG;
    InsertSatz();
}

void tuTexte::SchreibeParametertexte(int sprache)
{
    for (int i = 0; i < TexteStandard::AnzahlParametertexte; ++i)
        ErgaenzeParametertext(i, sprache);
}

void tuTexte::ErgaenzeParametertext(int index, int sprache)
{
    const TRecParametertext p = TexteStandard::Parametereintrag(index);
    InitSatz();
    if (FindSatz({QStringLiteral("Satzart"), QStringLiteral("Sprachcode"), QStringLiteral("TextNr"),
                  QStringLiteral("UATyp")},
                 {p.Satzart, sprache, p.TextNr, 0}) > 0)
        return;
    InitSatz();
    Rec.Satzart = p.Satzart;
    Rec.TextNr = p.TextNr;
    Rec.Sprachcode = sprache;
    Rec.UATyp = 0;
    Rec.Text = TranslateText(p.Text);
    Rec.KZTyp = p.KZTyp;
    Rec.TYPPruefung = p.TYPPruefung;
    Rec.TYPToleranz = p.TYPToleranz;
    Rec.Freigabe = p.Freigabe;
    Rec.KZAZG = p.KZAZG;
    InsertSatz();
}

void tuTexte::AktualisiereTexte(int sprache)
{
    for (int i = 0; i < TexteStandard::AnzahlParametertexte; ++i) {
        const TRecParametertext p = TexteStandard::Parametereintrag(i);
        InitSatz();
        const bool found = openText(p.Satzart, p.TextNr, 0, sprache);
        if (found)
            GetSatz(*m_leseQuery);
        m_leseQuery->Close();
        if (!found) {
            ErgaenzeParametertext(i, sprache);
        } else {
            Rec.Text = TranslateText(p.Text);
            UpdateSatz();
        }
    }
    for (int uaTyp : {1, 2}) {
        for (int i = 0; i < TexteStandard::AnzahlVerstosstexte; ++i) {
            const TRecUAVerstosstexteParameter e = TexteStandard::Verstosseintrag(i);
            InitSatz();
            const bool found = openText(e.Satzart, e.TextNr, uaTyp, sprache);
            if (found)
                GetSatz(*m_leseQuery);
            m_leseQuery->Close();
            if (!found) {
                ErgaenzeVerstosstext(i, sprache, uaTyp);
            } else {
                setInfringementTexts(i, uaTyp);
                UpdateSatz();
            }
        }
    }
}
