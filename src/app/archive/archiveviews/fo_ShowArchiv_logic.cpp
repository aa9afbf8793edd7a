/*
 * Builds a month-by-day grid for one card or vehicle and fills it from the database. Aufbauen must
 * run first: it sizes the cells and sets the period from which loadData takes its query bounds.
 * Each record then goes through AddSatz, which cuts it into day pieces, and AddTeil, which finds
 * the cell through ZelleVon. The queries run one after another and the first failure ends the
 * load, leaving what was already added in the grid. The free functions check or propose a period
 * and supply the header texts.
 */
#include "fo_ShowArchiv_logic.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

using namespace ArchivAnzeige;

// ---------------------------------------------------------------------------------------------
// Grid
// ---------------------------------------------------------------------------------------------

void TArchivKalender::Aufbauen(double von, double bis)
{
    m_von = von;
    m_bis = bis;
    m_monate.clear();
    m_zellen.clear();
    // Both end months count, so November 2023 to February 2024 gives 3 + 1 = 4 rows. An end month
    // before the start month gives zero or less; the clamp then leaves just the title row.
    const int anzahl = std::max(0, MonatsIndex(bis) - MonatsIndex(von) + 1);
    const double start = Monatsanfang(von);
    m_zellen.resize(std::size_t(anzahl) + 1);
    m_zellen[0].resize(Spalten);
    for (int i = 0; i < anzahl; ++i) {
        const double monat = MonatVerschoben(start, i);
        m_monate.push_back(monat);
        std::vector<TArchivZelle> &zeile = m_zellen[std::size_t(i) + 1];
        zeile.resize(Spalten);
        // The subtraction leaves out the first day, hence the + 1: from 1 to 28 February the
        // difference is 27, the month has 28 days.
        const int tage = int(Monatsende(monat) - monat) + 1;
        // Day t sits in column t + 1, because columns 0 and 1 hold no days. The loop runs to 31
        // for short months too, so that their surplus cells get a colour.
        for (int t = 1; t <= 31; ++t) {
            TArchivZelle &z = zeile[std::size_t(t) + 1];
            if (t > tage) {
                z.Farbe = 0xFFFFFF; // the grid's own colour: no day
                continue;
            }
            const int wt = DayOfWeekISO(monat + t - 1);
            z.Farbe = wt >= 6 ? FarbeWochenende : FarbeWerktag;
        }
    }
}

double TArchivKalender::VonDatum() const
{
    return Monatsanfang(m_von);
}

// Adds the rest of the day so that a query up to this value still finds records that begin late on
// the last day. Like VonDatum it works in whole months, so days outside the entered period are
// loaded as well when they share its first or last month.
double TArchivKalender::BisDatum() const
{
    return Monatsende(m_bis) + TagesrestMs;
}

// The title row has no entry in m_monate, so row n reads entry n - 1 and row 0 gives an empty
// text.
QString TArchivKalender::MonatText(int zeile) const
{
    if (zeile < 1 || zeile >= Zeilen())
        return QString();
    return MonatKurz(m_monate[std::size_t(zeile) - 1]);
}

// Column 2 is offset 0, the first of the month. In a 30-day month column 32 gives offset 30, which
// lies past Monatsende and returns 0, the value IstTag takes as no day.
double TArchivKalender::Datum(int zeile, int spalte) const
{
    if (zeile < 1 || zeile >= Zeilen() || spalte < 2 || spalte >= Spalten)
        return 0;
    const double monat = m_monate[std::size_t(zeile) - 1];
    const double d = monat + (spalte - 2);
    return d <= Monatsende(monat) ? d : 0;
}

bool TArchivKalender::IstTag(int zeile, int spalte) const
{
    return Datum(zeile, spalte) > 0;
}

// Finds the row by counting months: with November 2023 as first month, 5 February 2024 gives 24290
// - 24287 + 1 = row 4, and column 6. Both outputs are also written when the row lies outside the
// grid, so they count only if the result is true.
bool TArchivKalender::ZelleVon(double datum, int &zeile, int &spalte) const
{
    if (m_monate.empty())
        return false;
    int y, m, d, h, n, s, z;
    if (!DecodeDateTime(datum, y, m, d, h, n, s, z))
        return false;
    zeile = (y * 12 + m) - MonatsIndex(m_monate.front()) + 1;
    spalte = d + 1;
    return zeile >= 1 && zeile < Zeilen();
}

TArchivZelle *TArchivKalender::Zelle(int zeile, int spalte)
{
    if (zeile < 0 || zeile >= Zeilen() || spalte < 0 || spalte >= Spalten)
        return nullptr;
    return &m_zellen[std::size_t(zeile)][std::size_t(spalte)];
}

const TArchivZelle *TArchivKalender::Zelle(int zeile, int spalte) const
{
    // The cast merely shares the bounds check; the other overload changes nothing and just returns
    // the address.
    return const_cast<TArchivKalender *>(this)->Zelle(zeile, spalte);
}

// A piece outside the grid is dropped without notice. Once both tests pass the cell exists, which
// is why the pointer is used without a null check.
void TArchivKalender::AddTeil(const TRecTagesdaten &teil)
{
    int zeile, spalte;
    if (!ZelleVon(teil.Beginn, zeile, spalte) || !IstTag(zeile, spalte))
        return;
    TArchivZelle *z = Zelle(zeile, spalte);
    AddDayPart(*z, teil);
}

void TArchivKalender::AddSatz(const TRecTagesdaten &satz)
{
    for (const TRecTagesdaten &teil : splitIntoDays(satz))
        AddTeil(teil);
}

void TArchivKalender::MarkiereTermine(const std::vector<TMarke> &marken)
{
    // The bounds are the entered days, not whole months: with a period from 10 March a mark on 5
    // March is skipped although its cell exists.
    const double von = Tag(m_von);
    const double bis = Tag(m_bis) + TagesrestMs;
    for (const TMarke &m : marken) {
        if (m.Datum < von || m.Datum > bis)
            continue;
        int zeile, spalte;
        if (!ZelleVon(m.Datum, zeile, spalte) || !IstTag(zeile, spalte))
            continue;
        TArchivZelle *z = Zelle(zeile, spalte);
        // Several marks on one day append their signs to the text, while the colour is that of the
        // last one.
        z->Text += m.Zeichen;
        z->Farbe = m.Farbe;
    }
}

// ---------------------------------------------------------------------------------------------
// Loaders
// ---------------------------------------------------------------------------------------------

TArchivKalenderLader::TArchivKalenderLader(THvbConnection *connection) : m_connection(connection) {}

TArchivKalenderLader::~TArchivKalenderLader() = default;

int ShowArchiv::Vorlauf(const TArchivKalenderParameter &p)
{
    return p.Daten.IstFahrzeug() ? p.VorlaufNeukalibrierung : p.VorlaufKartenablauf;
}

// Expects a grid fresh from Aufbauen: the marks are appended to the cell texts, so a second load
// into the same grid would show them twice.
bool TArchivKalenderLader::loadData(const TArchivKalenderParameter &p, TArchivKalender &kalender)
{
    Fehler.clear();
    SDateienGefunden = false;
    const TRecAnzeigedaten &a = p.Daten;
    const bool fahrzeug = a.IstFahrzeug();
    const double von = kalender.VonDatum();
    const double bis = kalender.BisDatum();
    // Keeps the range of the between clause from being inverted: VonSatzart 2 with BisSatzart 0
    // queries 2 to 2.
    const int bisSatzart = std::max(a.VonSatzart, a.BisSatzart);
    const bool kopien = Kopien && (p.Speichermodus == 1 || p.Speichermodus == 2);
    TPfade pfade;
    const QString stammFeld = fahrzeug ? QStringLiteral("ID_Fahrzeug") : QStringLiteral("ID_Karte");

    // Shared by the queries below, so that they report to the same progress callback and error
    // text; a false result ends loadData at once.
    const auto lauf = [&](THvbQuery &q, const std::function<void(THvbQuery &)> &zeile) {
        return LaufeTagesteile(q, Fortschritt, true, Fehler, zeile);
    };
    // Converts a time only if the row's type allows it and the view works in local time.
    const auto zeit = [&](THvbQuery &q, const char *feld, bool umrechnen) {
        return TeilZeit(q, feld, umrechnen && p.Lokal);
    };
    TTempKopien *const kopie = kopien ? Kopien : nullptr;

    // 1. GPS data.
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(GpsTeileSQL(QStringLiteral("and ZUWEISUNGEN.ID_Stammsatz = :ID_Stammsatz ")));
        BindeGpsTeile(q, fahrzeug ? 0 : 1, p.Mandant, von, bis);
        q.ParamByName(QStringLiteral("ID_Stammsatz")).SetAsInteger(a.ID);
        if (!lauf(q, [&](THvbQuery &r) {
                const TRecTagesdaten t =
                    Tagesteil(r, 0, QStringLiteral("ID_Stammsatz"), p.Lokal, "ID_Geraet");
                if (t.Satzart != 0)
                    kalender.AddSatz(t);
            }))
            return false;
    }

    // 2. Days, after the deadline marks.
    kalender.MarkiereTermine(Termine(a.LetzteAktivitaet, a.TerminDatum, ShowArchiv::Vorlauf(p),
                                     a.ArchivFaellig, p.Lokal));
    {
        THvbQuery q;
        q.SetConnection(m_connection);
        // The left join keeps days that have no archive file. The placeholder at the end must
        // carry the name held in stammFeld, because the ID is bound through it.
        q.SetSQL(QStringLiteral(
                     "Select TAGE.*, ARCHIVDATEIEN.Herkunft, ARCHIVDATEIEN.Dateiname, "
                     "ARCHIVDATEIEN.Dateipfad, ARCHIVDATEIEN.DTCODatei from TAGE left join "
                     "ARCHIVDATEIEN on ARCHIVDATEIEN.ID = TAGE.ID_Archivdatei where TAGE.Mandant "
                     "= :Mandant and TAGE.Satzart between :VonSatzart and :BisSatzart and "
                     "TAGE.Datum between :VonDatum and :BisDatum ") +
                 (fahrzeug ? QStringLiteral("and TAGE.ID_Fahrzeug = :ID_Fahrzeug ")
                           : QStringLiteral("and TAGE.ID_Karte = :ID_Karte ")));
        BindeZeitraum(q, p.Mandant, Tag(von), bis);
        q.ParamByName(QStringLiteral("VonSatzart")).SetAsInteger(a.VonSatzart);
        q.ParamByName(QStringLiteral("BisSatzart")).SetAsInteger(bisSatzart);
        q.ParamByName(stammFeld).SetAsInteger(a.ID);
        if (!lauf(q, [&](THvbQuery &r) {
                TRecTagesdaten t;
                t.Satzart = r.FieldByName(QStringLiteral("Satzart")).AsInteger();
                // Other times come from their own loader, in their stored time.
                if (t.Satzart == 400 && !fahrzeug)
                    return;
                t.ID_Stamm = a.ID;
                // Type 400 gets this far only for a vehicle and keeps its stored time, whatever
                // p.Lokal says.
                const bool umrechnen = t.Satzart != 400;
                t.Beginn = zeit(r, "Beginn", umrechnen);
                t.Ende = zeit(r, "Ende", umrechnen);
                if (t.Satzart != 400 && (t.Satzart < 500 || t.Satzart > 599))
                    DateiDesTeils(r, t, pfade, kopie);
                kalender.AddSatz(t);
            }))
            return false;
    }

    // 3. S-files of a vehicle.
    if (fahrzeug) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(SDateienSQL(QStringLiteral("and ID_Fahrzeug = :ID_Fahrzeug ")));
        BindeSDateien(q, p.Mandant, von, bis);
        q.ParamByName(QStringLiteral("ID_Fahrzeug")).SetAsInteger(a.ID);
        if (!lauf(q, [&](THvbQuery &r) {
                // Set by the first row; a card does not run this query, so its flag stays false
                // from the reset at the start.
                SDateienGefunden = true;
                kalender.AddSatz(SDateiTeil(r, p.Lokal, pfade, kopie));
            }))
            return false;
    }

    // 4. Manually edited digital data, 5. chart discs: a part per record, its ID the origin.
    const struct
    {
        QString SQL;
        int Satzart; ///< of the edits' rows, 0 for none
        std::int32_t Teil;
    } eigene[] = {
        {KorrekturenSQL(fahrzeug
                            ? QStringLiteral("and EDITDIGITALEDATEN.ID_Fahrzeug = :ID_Fahrzeug ")
                            : QStringLiteral("and EDITDIGITALEDATEN.ID_Karte = :ID_Karte ")),
         fahrzeug ? 2 : 1, 700},
        {QStringLiteral("Select SBKOPF.* from SBKOPF where SBKOPF.Mandant = :Mandant and "
                        "SBKOPF.Datum between :VonDatum and :BisDatum ") +
             (fahrzeug ? QStringLiteral("and SBKOPF.ID_Fahrzeug = :ID_Fahrzeug ")
                       : QStringLiteral("and SBKOPF.ID_Karte = :ID_Karte ")),
         0, 1000},
    };
    for (const auto &e : eigene) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(e.SQL);
        BindeZeitraum(q, p.Mandant, Tag(von), bis);
        // The chart disc statement has no :Satzart placeholder, so its 0 skips the binding.
        if (e.Satzart)
            q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(e.Satzart);
        q.ParamByName(stammFeld).SetAsInteger(a.ID);
        if (!lauf(q, [&](THvbQuery &r) {
                kalender.AddSatz(Tagesteil(r, e.Teil, stammFeld, p.Lokal, "ID"));
            }))
            return false;
    }

    // 6. Other times of a card, never converted: they are stored in local time.
    if (!fahrzeug) {
        THvbQuery q;
        q.SetConnection(m_connection);
        q.SetSQL(SonstigeZeitenSQL(QStringLiteral("and TAGE.ID_Karte = :ID_Karte ")));
        BindeZeitraum(q, p.Mandant, Tag(von), bis);
        // These are the rows the day loader leaves out for a card; without that skip they would be
        // added twice.
        q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(400);
        q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(a.ID);
        if (!lauf(q, [&](THvbQuery &r) {
                kalender.AddSatz(Tagesteil(r, 400, QStringLiteral("ID_Karte"), false));
            }))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Checks and texts
// ---------------------------------------------------------------------------------------------

QString ShowArchiv::checkPeriod(double von, double bis, int &feld)
{
    if (Tag(bis) < Tag(von)) {
        feld = 0;
        return MessageText(50);
    }
    // January 2022 to December 2024 is 36 months and passes; with January 2025 as end it is 37.
    // When both checks pass, feld keeps the caller's value.
    if (MonatsIndex(bis) - MonatsIndex(von) + 1 > 36) {
        feld = 1;
        return MessageText(51);
    }
    return QString();
}

// Today as 15 August 2024 goes back to 17 February, so the period runs from 1 February 2024 to 28
// February 2026. That is 25 rows, as the month 24 months on is included, and stays within the 36
// that checkPeriod accepts.
void ShowArchiv::StandardPeriode(double heute, double &von, double &bis)
{
    von = Monatsanfang(Tag(heute) - 180);
    bis = Monatsende(MonatVerschoben(von, 24));
}

// For 15 August 2024 the outer days are 17 February 2024 and 11 February 2025; rounded to whole
// months this gives 13 rows.
void ShowArchiv::PeriodeUm(double datum, double &von, double &bis)
{
    von = Monatsanfang(Tag(datum) - 180);
    bis = Monatsende(Tag(datum) + 180);
}

ShowArchiv::TKopf ShowArchiv::Kopf(const TRecAnzeigedaten &d)
{
    TKopf k;
    if (d.IstFahrzeug()) {
        k.Bereich = TranslateText(QStringLiteral("Fahrzeugeinheit"));
        k.Info1Caption = TranslateText(QStringLiteral("VIN: "));
        k.Info2Caption = TranslateText(QStringLiteral("Kennzeichen: "));
    } else {
        static const char *const arten[4] = {"Fahrerkarte", "Werkstattkarte", "Kontrollkarte",
                                             "Unternehmenskarte"};
        // Art 1 to 4 picks the card's name, so 2 gives Werkstattkarte; a record that is no vehicle
        // must have an Art in that range.
        k.Bereich = TranslateText(QLatin1String(arten[d.Art - 1]));
        k.Info1Caption = TranslateText(QStringLiteral("Nummer: "));
        k.Info2Caption = TranslateText(QStringLiteral("Name: "));
    }
    k.Info1Text = QLatin1Char(' ') + d.Schluessel.trimmed();
    k.Info2Text = QLatin1Char(' ') + d.Bezeichnung.trimmed();
    return k;
}
