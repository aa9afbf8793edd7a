#include "fo_DatenReorganisationSchaublatt_logic.h"

#include "HvbMain.h"
#include "fo_AbsDMBasis.h"
#include "transaction_guard.h"
#include "tu_SBKopf.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"

#include <stdexcept>

namespace {

struct DiscFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

} // namespace

ChartDiscReorganisation::ChartDiscReorganisation(THvbConnection *connection, TfoAbsDMBasis *dm)
    : m_connection(connection), m_dm(dm)
{
}

void ChartDiscReorganisation::events()
{
    if (ProcessEvents)
        ProcessEvents();
}

QString ChartDiscReorganisation::fromWhere() const
{
    QString sql = QStringLiteral(" from SBKOPF");
    if (Input.Range.Art == ReorgRange::Kind::Driver)
        sql += QStringLiteral(", KARTEN");
    else if (Input.Range.Art == ReorgRange::Kind::Vehicle)
        sql += QStringLiteral(", FAHRZEUGE");
    sql += QStringLiteral(" where SBKOPF.Mandant = :Mandant and SBKOPF.Datum between :VonDatum "
                          "and :BisDatum");
    if (Input.Range.Art == ReorgRange::Kind::Driver)
        sql += QStringLiteral(" and SBKOPF.ID_Karte = KARTEN.ID and KARTEN.NachVorname between "
                              ":VonName and :BisName");
    else if (Input.Range.Art == ReorgRange::Kind::Vehicle)
        sql += QStringLiteral(" and SBKOPF.ID_Fahrzeug = FAHRZEUGE.ID and FAHRZEUGE.RegNr between "
                              ":VonRegNr and :BisRegNr");
    if (Input.Umfang == 0)
        sql += QStringLiteral(" and SBKOPF.Bild is not NULL");
    return sql;
}

void ChartDiscReorganisation::bind(THvbQuery &q) const
{
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Input.Mandant);
    BindReorgPeriod(q, Input.Zeitraum, Input.VonDatum, Input.BisDatum);
    BindReorgRange(q, Input.Range);
}

int ChartDiscReorganisation::Zaehle()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("select count(*) Anzahl") + fromWhere());
    bind(q);
    const int n = q.Open() ? q.FieldByName(QStringLiteral("Anzahl")).AsInteger() : 0;
    Protocol.Clear();
    Protocol.Add(Input.Caption);
    Protocol.Add(QString());
    Protocol.Add(TranslateText("Schaublätter zum Löschen: %d")
                     .replace(QStringLiteral("%d"), QString::number(n)));
    Protocol.Add(QString());
    return n;
}

int ChartDiscReorganisation::reorganisiere()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("select SBKOPF.ID") + fromWhere());
    bind(q);
    if (!q.Open())
        throw DiscFailure(q.LastErrorText().toStdString());
    const std::vector<int> ids = ReorgIDs(q);
    const AutoTransactionPause pause(m_connection);
    tuSBKopf kopf(m_connection);
    // Stored rows are written back as they were read.
    kopf.KonvertiereUTC = false;
    for (int id : ids) {
        if (Abbrechen)
            break;
        ++Selektiert;
        kopf.ID = id;
        if (Input.Umfang == 0) {
            kopf.ReadSatz();
            if (kopf.GetFehlercode() != 0 || kopf.Rec.Bild.isEmpty()) {
                ++NichtVerarbeitet;
            } else {
                kopf.Rec.Bild.clear();
                kopf.UpdateSatz();
                ZaehleReorgSchritt(kopf, BilderGeloescht, NichtVerarbeitet);
            }
        } else {
            kopf.DeleteSatz();
            ZaehleReorgSchritt(kopf, ScheibenGeloescht, NichtVerarbeitet);
        }
        if (OnProgress)
            OnProgress(Selektiert);
        events();
    }
    Protocol.Add(QStringLiteral("Statistik"));
    for (const auto &[label, value] :
         {std::pair{QStringLiteral("Datensätze selektiert"), Selektiert},
          std::pair{QStringLiteral("Schaublätter gelöscht"), BilderGeloescht},
          std::pair{QStringLiteral("Schaublattdaten gelöscht"), ScheibenGeloescht},
          std::pair{QStringLiteral("Nicht verarbeitet"), NichtVerarbeitet}})
        Protocol.AddRaw(QStringLiteral("- %1: %2").arg(ReorgLabel(label, 25)).arg(value, 8));
    return BilderGeloescht + ScheibenGeloescht;
}

void ChartDiscReorganisation::komprimiere()
{
    THvbQuery q;
    q.SetConnection(m_connection);
    q.SetSQL(QStringLiteral("select count(*) Anzahl from BENUTZER Where Aktiv > 0"));
    if (q.Open() && q.FieldByName(QStringLiteral("Anzahl")).AsInteger() >= 2) {
        Protocol.Add(QStringLiteral("Datenbank nicht komprimiert, da noch Benutzer aktiv !"));
        return;
    }
    q.Close();
    const auto mark = [this](const char *text) {
        Protocol.Add(QStringLiteral("- %1").arg(TranslateText(text)));
    };
    m_dm->CloseDatabase();
    Protocol.Add(QString());
    Protocol.Add(QStringLiteral("Datenbank komprimieren"));
    mark("Datenbank geschlossen");
    if (m_dm->SetExklusiv(true)) {
        mark("Datenbank exklusiv geöffnet");
        mark(m_dm->CompactDatabase() ? "Datenbank erfolgreich komprimiert"
                                     : "Datenbank konnte nicht komprimiert werden");
        m_dm->SetExklusiv(false);
        mark("Datenbank geschlossen");
    }
    if (!m_connection->Connected())
        m_dm->OpenDatabase();
    mark("Datenbank wieder geöffnet");
}

ChartDiscReorganisation::Result ChartDiscReorganisation::Run(int &changed)
{
    changed = 0;
    Abbrechen = false;
    Selektiert = BilderGeloescht = ScheibenGeloescht = NichtVerarbeitet = 0;
    if (m_connection->InTransaction())
        m_connection->Commit(true);
    m_connection->StartTransaction();
    Protocol.Clear();
    Protocol.Add(Input.Caption);
    Protocol.AddRaw(Input.VorgabenCaption);
    Protocol.AddRaw(QStringLiteral("- %1: %2 %3")
                        .arg(ReorgLabel(QStringLiteral("Mandant"), 25))
                        .arg(Input.Mandant, 4, 10, QLatin1Char('0'))
                        .arg(Input.MandantName));
    const auto pad = [](const QString &t) { return PadRight(t, QLatin1Char('.'), 25); };
    if (Input.Range.Art != ReorgRange::Kind::None)
        Protocol.AddRaw(
            QStringLiteral("- %1: %2 %3 %4")
                .arg(pad(Input.Range.Art == ReorgRange::Kind::Driver ? Input.NameCaption
                                                                     : Input.RegNrCaption),
                     Input.VonText, Input.BisLabel, Input.BisText));
    if (Input.Zeitraum)
        Protocol.AddRaw(QStringLiteral("- %1: %2 %3 %4")
                            .arg(pad(Input.ZeitraumCaption), Input.VonDatumText, Input.BisLabel,
                                 Input.BisDatumText));
    Protocol.AddRaw(QStringLiteral("- %1: %2").arg(pad(Input.UmfangCaption), Input.UmfangText));
    const bool komprimieren = Input.Komprimieren && m_dm;
    Protocol.AddRaw(
        QStringLiteral("- %1: %2").arg(pad(Input.KomprimierenCaption), JaNeinText(komprimieren)));
    Protocol.AddRaw(QString());
    Result result = Result::Done;
    try {
        changed = reorganisiere();
        if (Abbrechen) {
            Protocol.Add(QStringLiteral(
                "Reorganisation vom Anwender abgebrochen. Datenbank wird zurückgesetzt !"));
            m_connection->Rollback();
            changed = 0;
            result = Result::Cancelled;
        } else {
            const QString fertig = TranslateText("Datenreorganisation Schaublatt abgeschlossen");
            QStringList log{fertig};
            if (Input.Zeitraum)
                log << Input.VonLabel + QLatin1Char(' ') + Input.VonDatumText
                    << Input.BisLabel + QLatin1Char(' ') + Input.BisDatumText;
            log << Input.UmfangCaption + QStringLiteral(": ") + Input.UmfangText;
            for (const QString &line : log)
                if (!WriteReorgLogbuch(m_connection, Input.Mandant, Input.Benutzer, line))
                    throw DiscFailure("Logbuch nicht geschrieben");
            if (!m_connection->Commit(true))
                throw DiscFailure(m_connection->LastErrorText().toStdString());
            if (changed > 0 && komprimieren)
                komprimiere();
            Protocol.Add(QString());
            Protocol.Add(QStringLiteral("Datenreorganisation Schaublatt abgeschlossen"));
        }
    } catch (const DiscFailure &e) {
        Protocol.Add(QString());
        Protocol.Add(QStringLiteral("Datenreorganisation Schaublatt fehlerhaft!"), true);
        Protocol.Add(QString::fromStdString(e.what()));
        m_connection->Rollback();
        changed = 0;
        result = Result::Failed;
    }
    if (!Input.ProgramDirectory.isEmpty())
        Protocol.Save(Input.ProgramDirectory, QStringLiteral("datenreorg_sb.log"));
    if (result == Result::Done)
        ShowUserMessage(TranslateText("(131) Datenreorganisation abgeschlossen"), mtInformation,
                        {mbOK});
    else if (result == Result::Failed)
        ShowUserMessage(TranslateText("(132) Datenreorganisation fehlerhaft!"), mtConfirmation,
                        {mbOK});
    return result;
}
