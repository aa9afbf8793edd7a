#include "fo_AnzeigeGeschwindigkeitsdatenFahrzeug_logic.h"

#include "HvbMain.h"
#include "c1030c.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_ArchivDateinamen.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"
#include "un_DTCO_objects.h"
#include "un_Fehlertexte.h"
#include "un_NationTexte.h"
#include "uplang.h"
#include "vehicle_selection_lists.h"

#include <QBuffer>
#include <QColor>

#include <cmath>

namespace {

const std::vector<TRecGridColumn> kSpeedColumns = {
    {"Land", -1, 4, 0, 9},    {"Kennzeichen", -1, 12, 0, 9}, {"FE-Kennung", -1, 19, 0, 9},
    {"Datum", -1, 8, 0, 4},   {"Tg", -1, 3, 2, 9},           {"von", -1, 6, 1, 5},
    {"bis", -1, 6, 1, 5},     {"Dauer", -1, 7, 1, 8},        {"Km/h", -1, 4, 1, 0},
    {"Weg (m)", -1, 7, 1, 0}, {"Fahrer", -1, 30, 0, 9}};

const QColor kSpeedGroupColour(192, 192, 192);

/** Whole days of a date-time (the day number of its date). */
int speedDay(TDateTime t)
{
    return int(std::floor(t));
}

/** 31.12.3999 23:59:59.099: the upper bound without a date filter. */
TDateTime speedUpperBound()
{
    return EncodeDateTime(3999, 12, 31, 23, 59, 59, 99);
}

} // namespace

std::vector<SelectionError> CheckSpeedSelection(const VehicleSpeedSelection &a,
                                                THvbConnection *connection)
{
    std::vector<SelectionError> fehler;
    auto add = [&](int nummer, const char *control) {
        fehler.push_back({nummer, MessageText(nummer), QString::fromLatin1(control)});
    };
    if (a.Deutsch && a.Sortierung == 2 && connection) {
        // Only the tenant's vehicles count: another tenant's search fields sort nothing here.
        THvbQuery q;
        q.SetConnection(connection);
        q.SetSQL(QStringLiteral("Select count(*) Anzahl from FAHRZEUGE where Mandant = :Mandant "
                                "and Matchcode is not null and Matchcode <> ''"));
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(a.Mandant);
        if (q.Open() && !q.Eof() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() == 0)
            add(369, "cbSortierung");
    }
    if (a.RegNr && a.RegNrVon > a.RegNrBis)
        add(91, "cbRegNrVon");
    if (a.VIN && a.VINVon > a.VINBis)
        add(92, "cbVINVon");
    static const char *const gruppen[] = {"edGruppe1Von", "edGruppe2Von", "edGruppe3Von"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (a.Gruppe[i] && a.GruppeVon[i] > a.GruppeBis[i])
            add(121 + int(i), gruppen[i]);
    }
    if (a.Datum && a.Bis < a.Von)
        add(172, "edDatumVon");
    return fehler;
}

void SpeedRunBounds(const VehicleSpeedSelection &a, TDateTime &von, TDateTime &bis)
{
    if (!a.Datum) {
        von = 0;
        bis = speedUpperBound();
        return;
    }
    von = a.Von;
    bis = a.Bis;
    if (a.Zeitdarstellung == 1) {
        von = LocalTimeToUTC(von);
        bis = LocalTimeToUTC(bis);
    }
}

ProtocolSelect SpeedFilesSelect(const VehicleSpeedSelection &a,
                                const ProtocolAccessList &replaceACL)
{
    ProtocolSelect s;
    // The archive row's ID finds the blob of the download; name and tenant never do.
    s.sql = QStringLiteral(
        "Select FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID, "
        "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad from TAGE left join FAHRZEUGE on "
        "FAHRZEUGE.ID = TAGE.ID_Fahrzeug left join ARCHIVDATEIEN on ARCHIVDATEIEN.ID = "
        "TAGE.ID_Archivdatei {FROMACL} where TAGE.Satzart = :Satzart and ( FAHRZEUGE.Mandant = "
        ":Mandant ) {WHEREACL} ");
    s.params[QStringLiteral("Satzart")] = 100;
    s.params[QStringLiteral("Mandant")] = a.Mandant;
    if (a.RegNr) {
        s.sql += QStringLiteral("and FAHRZEUGE.RegNr between :VonRegNr and :BisRegNr ");
        s.params[QStringLiteral("VonRegNr")] = a.RegNrVon;
        s.params[QStringLiteral("BisRegNr")] = a.RegNrBis;
    }
    if (a.VIN) {
        s.sql += QStringLiteral("and FAHRZEUGE.VIN between :VonVIN and :BisVIN ");
        s.params[QStringLiteral("VonVIN")] = a.VINVon;
        s.params[QStringLiteral("BisVIN")] = a.VINBis;
    }
    if (a.FahrzeugAuswahl) {
        // The stored list never becomes statement text: only parsed integers do.
        bool ok = true;
        const std::vector<int> ids = ParseFahrzeugIDs(a.SelectedFEIDs, &ok);
        if (!ids.empty()) {
            QStringList texte;
            for (int id : ids)
                texte << QString::number(id);
            s.sql += QStringLiteral("and ( FAHRZEUGE.ID in (") + texte.join(QLatin1Char(',')) +
                     QStringLiteral(") ) ");
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        if (!a.Gruppe[i])
            continue;
        const QString n = QString::number(i + 1);
        s.sql +=
            QStringLiteral("and FAHRZEUGE.Gruppe%1 between :VonGruppe%1 and :BisGruppe%1 ").arg(n);
        s.params[QStringLiteral("VonGruppe") + n] = a.GruppeVon[i];
        s.params[QStringLiteral("BisGruppe") + n] = a.GruppeBis[i];
    }
    s.sql += QStringLiteral(
        "group by FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID, "
        "ARCHIVDATEIEN.Dateiname, ARCHIVDATEIEN.Dateipfad ");
    // The archive row last: overlapping downloads of a vehicle come in the order archived.
    if (a.Sortierung == 1)
        s.sql += QStringLiteral("order by FAHRZEUGE.VIN, ARCHIVDATEIEN.ID ");
    else
        s.sql += QStringLiteral(
            "order by FAHRZEUGE.RegLand, FAHRZEUGE.RegNr, FAHRZEUGE.VIN, ARCHIVDATEIEN.ID ");
    if (replaceACL)
        s.sql = replaceACL(s.sql);
    s.sql.replace(QLatin1String("{FROMACL}"), QString());
    s.sql.replace(QLatin1String("{WHEREACL}"), QString());
    return s;
}

std::vector<TRecGeschwindigkeitsEreignis> ExtractSpeedRuns(const TObjDTCO &dtco,
                                                           const SpeedRunVehicle &fahrzeug,
                                                           TDateTime von, TDateTime bis, int kmhAb,
                                                           bool ortszeit)
{
    std::vector<TRecGeschwindigkeitsEreignis> laeufe;
    TRecGeschwindigkeitsEreignis offen;
    bool hatOffen = false;
    const auto abschliessen = [&] {
        if (hatOffen && !offen.VIN.trimmed().isEmpty())
            laeufe.push_back(offen);
        hatOffen = false;
    };
    const int anzahl = dtco.GetObjektAnzahl();
    for (int i = 0; i < anzahl; ++i) {
        const auto *g = DTCOAs<TDTCO_Obj_Geschwindigkeitsaufzeichnung>(dtco.GetObjekt(i));
        if (!g)
            continue;
        if (g->Beginn > bis)
            break;
        const TDateTime ende = g->Beginn + g->Dauer;
        if (g->Geschwindigkeit < kmhAb)
            continue;
        const bool drin = (g->Beginn >= von && g->Beginn <= bis) || (ende >= von && ende <= bis);
        if (!drin)
            continue;
        if (hatOffen && offen.VIN == fahrzeug.VIN && offen.Geschwindigkeit == g->Geschwindigkeit &&
            !(offen.Ende < g->Beginn)) {
            if (ende > offen.Ende)
                offen.Ende = ende;
            continue;
        }
        abschliessen();
        offen = TRecGeschwindigkeitsEreignis();
        offen.VIN = fahrzeug.VIN;
        offen.RegLand = fahrzeug.RegLand;
        offen.RegNr = fahrzeug.RegNr;
        offen.Datum = std::floor(UTCToLocalWenn(ortszeit, g->Beginn));
        offen.Beginn = g->Beginn;
        offen.Ende = ende;
        offen.Geschwindigkeit = g->Geschwindigkeit;
        hatOffen = true;
    }
    abschliessen();
    return laeufe;
}

TRecFahrerdaten FindSlotDriver(const TObjDTCO &dtco, TDateTime b, TDateTime e)
{
    TRecFahrerdaten f;
    const auto &zeitachse = dtco.GetZeitachse();
    for (int n = 0; n < zeitachse.Count(); ++n) {
        const auto *k = DTCOAs<TDTCO_Obj_Kartensteckdaten>(zeitachse.Object(n));
        if (!k || k->Steckplatz != 0)
            continue;
        const TDateTime ein = k->Einsteckzeit;
        const TDateTime aus = k->Entnahmezeit;
        bool passt = (b <= ein && ein <= e) || (b <= aus && aus <= e);
        if (!passt) {
            if ((ein < b && aus < e) || (ein > b && aus > e))
                continue;
            // Inserted before the run and withdrawn after it.
            const int tagEin = speedDay(ein), tagAus = speedDay(aus);
            const int tagB = speedDay(b), tagE = speedDay(e);
            const double tage = std::trunc(aus - b);
            passt = (tagEin == tagB && tagAus == tagE) || (tagB >= tagEin && tagAus == tagE) ||
                    (tagEin == tagB && tagAus >= tagE) ||
                    (ein <= b && aus >= e && tage > -5 && tage <= 28);
        }
        if (!passt)
            continue;
        f.Gefunden = 1;
        f.Nachname = k->Nachname.trimmed();
        f.Vorname = k->Vorname.trimmed();
        f.Kartennummer = GetKartenSchluessel(k->Karte);
        return f;
    }
    return f;
}

const std::vector<TRecGridColumn> &GeschwindigkeitsdatenSpalten()
{
    return kSpeedColumns;
}

// ---------------------------------------------------------------------------------------------

VehicleSpeedRuns::VehicleSpeedRuns() = default;
VehicleSpeedRuns::~VehicleSpeedRuns() = default;

void VehicleSpeedRuns::Clear()
{
    m_laeufe.clear();
    m_schluessel.clear();
    m_sprung.clear();
    m_pfad.clear();
    m_recordTotal = 0;
}

QString VehicleSpeedRuns::duplicateKey(const TObjGeschwindigkeitsEreignis &l) const
{
    const QString beginn = DateTimeToStampStr(l.Beginn);
    if (m_auswahl.Sortierung == 1)
        return beginn + PadRight(GetNationText(l.RegLand), QLatin1Char(' '), 4) +
               PadRight(l.RegNr, QLatin1Char(' '), 20);
    return PadRight(l.VIN, QLatin1Char(' '), 20) + beginn;
}

void VehicleSpeedRuns::AddDownload(const TObjDTCO &dtco, const SpeedRunVehicle &fahrzeug)
{
    TDateTime von = 0, bis = 0;
    SpeedRunBounds(m_auswahl, von, bis);
    for (const TRecGeschwindigkeitsEreignis &rec : ExtractSpeedRuns(
             dtco, fahrzeug, von, bis, m_auswahl.KMHAb, m_auswahl.Zeitdarstellung == 1)) {
        if (m_run.Cancelled())
            return;
        auto lauf = std::make_unique<TObjGeschwindigkeitsEreignis>();
        lauf->AssignRec(rec);
        // The same minutes from an overlapping download are listed once.
        if (!m_schluessel.insert(duplicateKey(*lauf)).second)
            continue;
        lauf->SetFahrerdaten(FindSlotDriver(dtco, lauf->Beginn, lauf->Ende));
        m_laeufe.push_back(std::move(lauf));
        m_run.Pump();
    }
}

bool VehicleSpeedRuns::loadDownload(const THvbQuery &row, const QString &pfad)
{
    if (!m_dtco) {
        m_dtco = std::make_unique<TObjDTCO>();
        m_dtco->SetSignaturPruefung(false);
    }
    m_dtco->Clear();
    bool ok = false;
    if (m_auswahl.Archivmodus == 1 || m_auswahl.Archivmodus == 2) {
        THvbQuery blob;
        blob.SetConnection(row.Connection());
        blob.SetSQL(QStringLiteral("Select DTCODatei from ARCHIVDATEIEN where ID = :ID"));
        blob.ParamByName(QStringLiteral("ID"))
            .SetAsInteger(row.FieldByName(QStringLiteral("ID")).AsInteger());
        if (blob.Open() && !blob.Eof()) {
            QByteArray inhalt = GetDTCODateiStream(blob);
            if (!inhalt.isEmpty())
                ok = m_dtco->LoadFromBytes(inhalt);
        }
    } else {
        ok = m_dtco->LoadFromFile(pfad);
    }
    if (ok)
        m_dtco->BuildLists(1);
    return ok;
}

bool VehicleSpeedRuns::LeseDaten(THvbConnection *connection)
{
    Clear();
    m_run.Start();
    if (!connection)
        return false;
    const ProtocolSelect s = SpeedFilesSelect(m_auswahl, ReplaceACL);
    THvbQuery q;
    q.SetConnection(connection);
    q.SetSQL(s.sql);
    for (auto it = s.params.cbegin(); it != s.params.cend(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    if (!q.Open())
        return false;
    m_recordTotal += q.RecordCount();
    for (; !q.Eof() && !m_run.Cancelled(); q.Next()) {
        const QString pfad =
            ExpandArchivPfad(AddBackslash(q.FieldByName(QStringLiteral("Dateipfad")).AsString()) +
                             q.FieldByName(QStringLiteral("Dateiname")).AsString());
        if (pfad != m_pfad) {
            if (loadDownload(q, pfad)) {
                m_pfad = pfad;
            } else {
                m_run.AddMissingFile(pfad);
                m_pfad.clear();
                m_run.Pump();
                continue;
            }
        }
        SpeedRunVehicle fahrzeug;
        fahrzeug.VIN = q.FieldByName(QStringLiteral("VIN")).AsString().trimmed();
        fahrzeug.RegLand = q.FieldByName(QStringLiteral("RegLand")).AsInteger();
        fahrzeug.RegNr = q.FieldByName(QStringLiteral("RegNr")).AsString().trimmed();
        AddDownload(*m_dtco, fahrzeug);
        m_run.Pump();
    }
    return true;
}

void VehicleSpeedRuns::buildGridHeader(THStringGrid &grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetColCount(int(kSpeedColumns.size()));
    grid.DeleteRowsFrom(0);
    grid.SetRowCount(2);
    for (std::size_t c = 0; c < kSpeedColumns.size(); ++c) {
        THColumnInfo *cell = grid.GetCell(int(c), 0);
        cell->Text = TranslateText(QString::fromUtf8(kSpeedColumns[c].Caption));
        cell->Alignment = std::uint8_t(kSpeedColumns[c].Ausrichtung);
        cell->Kind = std::uint8_t(kSpeedColumns[c].Zellart);
    }
}

void VehicleSpeedRuns::FuelleGrid(THStringGrid &grid)
{
    buildGridHeader(grid);
    m_sprung.clear();
    const bool lokal = m_auswahl.Zeitdarstellung == 1;
    QString letzteRegNr, letzteVIN, letzterMatchcode;
    bool erste = true;
    int row = 0;
    for (const auto &p : m_laeufe) {
        if (m_run.Cancelled())
            break;
        const TObjGeschwindigkeitsEreignis &l = *p;
        ++row;
        grid.SetRowCount(row + 1);
        // Runs carry no search field: with that sort no run starts a group after the first.
        const QString matchcode;
        bool gruppe = erste;
        if (m_auswahl.Sortierung == 0)
            gruppe = gruppe || l.RegNr != letzteRegNr;
        else if (m_auswahl.Sortierung == 1)
            gruppe = gruppe || l.VIN != letzteVIN;
        else
            gruppe = gruppe || matchcode != letzterMatchcode;
        erste = false;
        if (gruppe) {
            m_sprung.push_back({l.RegNr, l.VIN, matchcode, row});
            letzteRegNr = l.RegNr;
            letzteVIN = l.VIN;
            letzterMatchcode = matchcode;
        }
        const QString zellen[11] = {
            GetNationText(l.RegLand),
            l.RegNr,
            l.VIN,
            DatumToStr(l.Datum),
            ShortDayName(l.Datum),
            FormatDateTimePattern(GetZeitSekFormat(), UTCToLocalWenn(lokal, l.Beginn)),
            FormatDateTimePattern(GetZeitSekFormat(), UTCToLocalWenn(lokal, l.Ende)),
            FormatDurationLong(QStringLiteral("%2.1d:%2.2d:%2.2d"), l.Dauer),
            QString::number(l.Geschwindigkeit),
            QString::number(l.Strecke),
            l.Name};
        for (std::size_t c = 0; c < kSpeedColumns.size(); ++c) {
            THColumnInfo *cell = grid.GetCell(int(c), row);
            cell->Text = zellen[c];
            cell->Alignment = std::uint8_t(kSpeedColumns[c].Ausrichtung);
            cell->Kind = std::uint8_t(kSpeedColumns[c].Zellart);
            if (c < 3)
                cell->Color = gruppe ? kSpeedGroupColour : QColor(Qt::white);
        }
        grid.SetRowObject(row, p.get());
        m_run.Pump();
    }
}
