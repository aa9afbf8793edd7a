#include "tu_KartenZusatz.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_Tage.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

QString SchemaCreate(const QString &table)
{
    const TRecTabellen *t = findTable(table);
    return t ? t->CreateSQL : QString();
}

THvbQuery &EigeneQuery(std::unique_ptr<THvbQuery> &slot, TuAbsFBasis &tabelle, const QString &sql)
{
    if (!slot) {
        slot = std::make_unique<THvbQuery>();
        slot->SetConnection(tabelle.GetConnection());
        slot->SetSQL(sql);
    }
    return *slot;
}

using FI = TRecKartenFahrerInfo;
const Columns<FI> &FahrerInfoSpalten()
{
    using C = Column<FI>;
    static const Columns<FI> spalten = {
        C::integer("ID_Karte", &FI::ID_Karte),
        C::dateTime("DatumVon", &FI::DatumVon),
        C::dateTime("DatumBis", &FI::DatumBis),
        C::integer("Sprachcode", &FI::Sprachcode),
        C::integer("AnzVerstoesse", &FI::AnzVerstoesse),
        C::integer("AnzUpdate", &FI::AnzUpdate),
        C::dateTime("ErfDatum", &FI::ErfDatum),
        C::text("ErfBenutzer", &FI::ErfBenutzer, 8),
        C::dateTime("UpdDatum", &FI::UpdDatum),
        C::text("UpdBenutzer", &FI::UpdBenutzer, 8),
    };
    return spalten;
}

using SZ = TRecSonstigeZeiten;
const Columns<SZ> &SonstigeSpalten()
{
    using C = Column<SZ>;
    static const Columns<SZ> spalten = {
        C::integer("Mandant", &SZ::Mandant),
        C::integer("ID_Karte", &SZ::ID_Karte),
        C::day("Datum", &SZ::Datum),
        C::dateTime("Beginn", &SZ::Beginn),
        C::dateTime("Ende", &SZ::Ende),
        C::integer("Zeitgruppe", &SZ::Zeitgruppe),
        C::text("Bemerkung1", &SZ::Bemerkung1, 256),
        C::text("Bemerkung2", &SZ::Bemerkung2, 256),
        C::dateTime("ErfDatum", &SZ::ErfDatum),
        C::text("ErfBenutzer", &SZ::ErfBenutzer, 8),
        C::integer("Export1", &SZ::Export1),
        C::integer("Export2", &SZ::Export2),
        C::integer("Export3", &SZ::Export3),
        C::integer("Export4", &SZ::Export4),
        C::integer("Export5", &SZ::Export5),
        C::integer("Export6", &SZ::Export6),
        C::integer("Export7", &SZ::Export7),
        C::integer("Export8", &SZ::Export8),
        C::integer("Export9", &SZ::Export9),
        C::integer("Export10", &SZ::Export10),
        C::integer("Export11", &SZ::Export11),
        C::integer("Export12", &SZ::Export12),
        C::integer("Export13", &SZ::Export13),
        C::integer("Export14", &SZ::Export14),
        C::integer("Export15", &SZ::Export15),
    };
    return spalten;
}

using KD = TRecKontrollkartenDetails;
const Columns<KD> &KontrollSpalten()
{
    using C = Column<KD>;
    static const Columns<KD> spalten = {
        C::integer("Mandant", &KD::Mandant),
        C::integer("ID_Karte", &KD::ID_Karte),
        C::dateTime("KontrollDatum", &KD::KontrollDatum),
        C::text("KontrollKartenNr", &KD::KontrollKartenNr, 20),
        C::text("KontrollKennzeichen", &KD::KontrollKennzeichen, 15),
        C::integer("KontrollTyp", &KD::KontrollTyp),
        C::text("KontrollDaten", &KD::KontrollDaten, 80),
        C::dateTime("KontrollZeitraumVon", &KD::KontrollZeitraumVon),
        C::dateTime("KontrollZeitraumBis", &KD::KontrollZeitraumBis),
    };
    return spalten;
}

} // namespace

// ---------------------------------------------------------------------------------------------
const Columns<TRecKartenFahrerInfo> &tuKartenFahrerInfo::columns() const
{
    return FahrerInfoSpalten();
}

tuKartenFahrerInfo::tuKartenFahrerInfo(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuKartenFahrerInfo::~tuKartenFahrerInfo() = default;

QString tuKartenFahrerInfo::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuKartenFahrerInfo::ReadFahrerInfo(int karte, double von, double bis, int sprache)
{
    THvbQuery &q = EigeneQuery(
        m_suche, *this,
        QStringLiteral("Select * from KARTENFAHRERINFO Where ID_Karte = :ID_Karte     and DatumVon "
                       "  = :DatumVon"
                       "     and DatumBis   = :DatumBis     and Sprachcode = :Sprachcode   "));
    q.Close();
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(karte);
    q.ParamByName(QStringLiteral("DatumVon")).SetAsDateTime(von);
    q.ParamByName(QStringLiteral("DatumBis")).SetAsDateTime(bis);
    q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(sprache);
    if (!q.Open()) {
        SetFehlercode(TuFehler::SQLFehler);
        SetFehlertext(q.LastErrorText());
    } else if (q.Eof()) {
        SetFehlercode(TuFehler::BereitsVorhanden); // -2: no sheet of this key
    } else {
        GetSatz(q);
    }
    q.Close();
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecSonstigeZeiten> &tuSonstigeZeiten::columns() const
{
    return SonstigeSpalten();
}

tuSonstigeZeiten::tuSonstigeZeiten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuSonstigeZeiten::~tuSonstigeZeiten() = default;

QString tuSonstigeZeiten::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuSonstigeZeiten::InitSatz()
{
    ID = 0;
    Rec = SZ();
    Rec.ErfDatum = Now();
}

void tuSonstigeZeiten::AfterDelete()
{
    if (!TagLoeschen)
        return;
    THvbQuery &q = EigeneQuery(
        m_tagLoeschen, *this,
        QStringLiteral("Delete from TAGE where Mandant = :Mandant   and   Satzart = :Satzart   and"
                       "   ID_Karte = :ID_Karte and   Datum    = :Datum   "));
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(TageSatzart::SonstigeZeiten);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(Rec.ID_Karte);
    q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(std::floor(Rec.Datum));
    execInAutoTransaction(q, QStringLiteral("tuSonstigeZeiten.AfterDelete:"));
}

// ---------------------------------------------------------------------------------------------
const Columns<TRecKontrollkartenDetails> &tuKontrollkartenDetails::columns() const
{
    return KontrollSpalten();
}

tuKontrollkartenDetails::tuKontrollkartenDetails(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuKontrollkartenDetails::~tuKontrollkartenDetails() = default;

QString tuKontrollkartenDetails::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuKontrollkartenDetails::SetSatz(THvbQuery &query)
{
    ColumnTable::SetSatz(query);
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
}

void tuKontrollkartenDetails::ReadByKarteDatum()
{
    THvbQuery &q = EigeneQuery(
        m_suche, *this,
        QStringLiteral(
            "SELECT * from KONTROLLKARTENDETAILS WHERE ( ID_Karte      = :ID_Karte )  AND"
            "   ( Mandant       = :Mandant )  AND   ( KontrollDatum = :KontrollDatum )"));
    q.Close();
    q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(Rec.Mandant);
    q.ParamByName(QStringLiteral("ID_Karte")).SetAsInteger(Rec.ID_Karte);
    q.ParamByName(QStringLiteral("KontrollDatum")).SetAsDateTime(Rec.KontrollDatum);
    if (!q.Open()) {
        SetFehlercode(TuFehler::Lesefehler);
        SetFehlertext(q.LastErrorText());
    } else if (q.Eof()) {
        SetFehlercode(TuFehler::NichtVorhanden);
    } else {
        SetFehlercode(0);
        GetSatz(q);
    }
    q.Close();
}
