#include "tu_KartenZusatz.h"

#include "fo_DM_tables.h"
#include "table_columns.h"
#include "tu_Tage.h"
#include "tu_hlib.h"

#include <cmath>

namespace {

QString SchemaCreate(const QString &table)
{
    const TRecTabellen *t = FindeTabelle(table);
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
const TSpalten<FI> &FahrerInfoSpalten()
{
    using S = TSpalte<FI>;
    static const TSpalten<FI> spalten = {
        S::I("ID_Karte", &FI::ID_Karte),           S::D("DatumVon", &FI::DatumVon),
        S::D("DatumBis", &FI::DatumBis),           S::I("Sprachcode", &FI::Sprachcode),
        S::I("AnzVerstoesse", &FI::AnzVerstoesse), S::I("AnzUpdate", &FI::AnzUpdate),
        S::D("ErfDatum", &FI::ErfDatum),           S::S("ErfBenutzer", &FI::ErfBenutzer, 8),
        S::D("UpdDatum", &FI::UpdDatum),           S::S("UpdBenutzer", &FI::UpdBenutzer, 8),
    };
    return spalten;
}

using SZ = TRecSonstigeZeiten;
const TSpalten<SZ> &SonstigeSpalten()
{
    using S = TSpalte<SZ>;
    static const TSpalten<SZ> spalten = {
        S::I("Mandant", &SZ::Mandant),
        S::I("ID_Karte", &SZ::ID_Karte),
        S::T("Datum", &SZ::Datum),
        S::D("Beginn", &SZ::Beginn),
        S::D("Ende", &SZ::Ende),
        S::I("Zeitgruppe", &SZ::Zeitgruppe),
        S::S("Bemerkung1", &SZ::Bemerkung1, 256),
        S::S("Bemerkung2", &SZ::Bemerkung2, 256),
        S::D("ErfDatum", &SZ::ErfDatum),
        S::S("ErfBenutzer", &SZ::ErfBenutzer, 8),
        S::I("Export1", &SZ::Export1),
        S::I("Export2", &SZ::Export2),
        S::I("Export3", &SZ::Export3),
        S::I("Export4", &SZ::Export4),
        S::I("Export5", &SZ::Export5),
        S::I("Export6", &SZ::Export6),
        S::I("Export7", &SZ::Export7),
        S::I("Export8", &SZ::Export8),
        S::I("Export9", &SZ::Export9),
        S::I("Export10", &SZ::Export10),
        S::I("Export11", &SZ::Export11),
        S::I("Export12", &SZ::Export12),
        S::I("Export13", &SZ::Export13),
        S::I("Export14", &SZ::Export14),
        S::I("Export15", &SZ::Export15),
    };
    return spalten;
}

using KD = TRecKontrollkartenDetails;
const TSpalten<KD> &KontrollSpalten()
{
    using S = TSpalte<KD>;
    static const TSpalten<KD> spalten = {
        S::I("Mandant", &KD::Mandant),
        S::I("ID_Karte", &KD::ID_Karte),
        S::D("KontrollDatum", &KD::KontrollDatum),
        S::S("KontrollKartenNr", &KD::KontrollKartenNr, 20),
        S::S("KontrollKennzeichen", &KD::KontrollKennzeichen, 15),
        S::I("KontrollTyp", &KD::KontrollTyp),
        S::S("KontrollDaten", &KD::KontrollDaten, 80),
        S::D("KontrollZeitraumVon", &KD::KontrollZeitraumVon),
        S::D("KontrollZeitraumBis", &KD::KontrollZeitraumBis),
    };
    return spalten;
}

} // namespace

// ---------------------------------------------------------------------------------------------
tuKartenFahrerInfo::tuKartenFahrerInfo(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuKartenFahrerInfo::~tuKartenFahrerInfo() = default;

QString tuKartenFahrerInfo::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), FahrerInfoSpalten());
}
QString tuKartenFahrerInfo::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), FahrerInfoSpalten());
}
QString tuKartenFahrerInfo::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuKartenFahrerInfo::InitSatz()
{
    ID = 0;
    Rec = FI();
}

void tuKartenFahrerInfo::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, FahrerInfoSpalten());
    SetFehlercode(0);
}

void tuKartenFahrerInfo::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, FahrerInfoSpalten());
    SetFehlercode(0);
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
tuSonstigeZeiten::tuSonstigeZeiten(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuSonstigeZeiten::~tuSonstigeZeiten() = default;

QString tuSonstigeZeiten::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), SonstigeSpalten());
}
QString tuSonstigeZeiten::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), SonstigeSpalten());
}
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

void tuSonstigeZeiten::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, SonstigeSpalten());
    SetFehlercode(0);
}

void tuSonstigeZeiten::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, SonstigeSpalten());
    SetFehlercode(0);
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
tuKontrollkartenDetails::tuKontrollkartenDetails(THvbConnection *connection)
{
    SetConnection(connection);
    Initialize();
}

tuKontrollkartenDetails::~tuKontrollkartenDetails() = default;

QString tuKontrollkartenDetails::GetUpdateSQL()
{
    return SpaltenUpdateSQL(GetTabellenname(), KontrollSpalten());
}
QString tuKontrollkartenDetails::GetInsertSQL()
{
    return SpaltenInsertSQL(GetTabellenname(), KontrollSpalten());
}
QString tuKontrollkartenDetails::GetCreateSQL()
{
    return SchemaCreate(GetTabellenname());
}

void tuKontrollkartenDetails::InitSatz()
{
    ID = 0;
    Rec = KD();
}

void tuKontrollkartenDetails::GetSatz(THvbQuery &query)
{
    ID = GetFeldInteger(query, QStringLiteral("ID"));
    LeseSpalten(query, Rec, KontrollSpalten());
    SetFehlercode(0);
}

void tuKontrollkartenDetails::SetSatz(THvbQuery &query)
{
    BindeSpalten(query, Rec, KontrollSpalten());
    query.ParamByName(QStringLiteral("ID")).SetAsInteger(ID);
    SetFehlercode(0);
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
