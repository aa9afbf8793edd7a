/*
 * Turns the content of the search edit into a checked term, a condition and bound values, and runs
 * the list query with them. PruefeSuchbegriff sets Suchbegriff and Suchmodus; GetWhere and
 * SetParameter both read these, which keeps the placeholders in the statement and the bound values
 * in step. Suche keeps that order. The opened query then decides the record count, the menu
 * rights, the current ID and whether a row can be taken over.
 */
#include "fo_AbsUebersichtBasis_search.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <limits>

OverviewSearch::OverviewSearch() : m_daten(std::make_unique<THvbQuery>())
{
    m_daten->SetDatabaseName(QStringLiteral("dbHVABS"));
}

OverviewSearch::~OverviewSearch()
{
    if (m_daten)
        m_daten->Close();
}

void OverviewSearch::InitAnzeige()
{
    Sortierung = 0;
}

void OverviewSearch::SetSuchfeld(int index)
{
    Suchfeld = index;
}

bool OverviewSearch::HasForbiddenCharacter(const QString &term)
{
    for (const QChar c : term) {
        if (c == u'%' || c == u'\'' || c == u'"' || c == u'`' || c.unicode() < 0x20)
            return true;
    }
    return false;
}

// With leer the term is not judged. The checks only choose a mode that makes GetWhere produce a
// condition, and SetParameter binds a fixed value instead of the term.
bool OverviewSearch::PruefeSuchbegriff(bool leer)
{
    ClearErrorList();
    Suchbegriff = SqlDialect::searchUpper(SearchEditText()).trimmed();
    // A term longer than the search edit allows is refused before it is looked at: the edit's
    // own limit, or a sane default when it sets none.
    const int maxLength = SearchEditMaxLength() > 0 ? SearchEditMaxLength() : DefaultSuchLaenge;
    if (!leer && Suchbegriff.size() > maxLength) {
        AddSearchError(MessageText(6));
        return false;
    }
    // A Suchart other than saText or saZahl leaves this false, and the search is refused.
    bool ok = false;
    if (Suchart == saText)
        ok = PruefeText(leer);
    else if (Suchart == saZahl)
        ok = PruefeZahl(leer);
    if (!ok) {
        AddSearchError(MessageText(5));
        return false;
    }
    return true;
}

bool OverviewSearch::PruefeZahl(bool leer)
{
    if (leer) {
        Suchmodus = smGleich;
        return true;
    }
    if (Suchbegriff.isEmpty()) {
        Suchmodus = smAlle;
        return true;
    }
    QString rest = Suchbegriff;
    // The sign means "at least", so the number itself is included: "> 250" becomes smMindestens
    // with "250" and also finds 250. A lone ">" is refused below.
    if (rest.startsWith(u'>')) {
        Suchmodus = smMindestens;
        rest = rest.mid(1).trimmed();
    } else {
        Suchmodus = smGleich;
    }
    if (rest.isEmpty())
        return false;
    // Signs, decimal points and inner blanks are refused, so "-5" and "2.5" do not pass.
    for (const QChar c : rest)
        if (c < u'0' || c > u'9')
            return false;
    // A whole number of 0 or more that the integer parameter can carry.
    bool fits = false;
    const qlonglong value = rest.toLongLong(&fits);
    // 2147483647 still passes, 2147483648 does not. Digits too long even for 64 bits leave fits
    // false.
    if (!fits || value > std::numeric_limits<std::int32_t>::max())
        return false;
    // The term is stored without its ">", because SetParameter converts it with toInt, which would
    // give 0 for ">250".
    Suchbegriff = rest;
    return true;
}

bool OverviewSearch::PruefeText(bool leer)
{
    if (leer) {
        Suchmodus = smMuster;
        return true;
    }
    // This must come before the replacement below: a "%" typed by the user is refused, and each
    // one found later stands for a "*". "AB*" becomes "AB%".
    if (HasForbiddenCharacter(Suchbegriff))
        return false;
    Suchbegriff.replace(u'*', u'%');
    Suchmodus = Suchbegriff.isEmpty() ? smAlle : smMuster;
    return true;
}

QString OverviewSearch::GetWhere() const
{
    switch (Suchmodus) {
    case smGleich:
        // The column is written into the statement, since a parameter can stand for a value but
        // not for a name.
        return QStringLiteral("%1 %2 = :Integer ").arg(Verbindung, SuchSpalte);
    case smMindestens:
        return QStringLiteral("%1 %2 >= :Integer ").arg(Verbindung, SuchSpalte);
    case smMuster:
        return QStringLiteral("%1 upper( %2 ) like :String ").arg(Verbindung, SuchSpalte);
    // smAlle adds no condition and so no placeholder, which is why SetParameter binds no term in
    // that mode.
    default:
        return {};
    }
}

void OverviewSearch::SetParameter(bool leer)
{
    THvbQuery &q = *m_daten;
    // A window that sets MandantGebunden needs ":Mandant" in the statement its GetSQL returns.
    if (MandantGebunden)
        q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(MandantNr);
    if (Suchart == saText) {
        if (leer)
            q.ParamByName(QStringLiteral("String")).SetAsString(QString());
        else if (Suchmodus > smAlle)
            q.ParamByName(QStringLiteral("String")).SetAsString(Suchbegriff);
    } else if (Suchart == saZahl) {
        // PruefeZahl accepts no negative number, so -1 cannot be mistaken for a term the user
        // entered.
        if (leer)
            q.ParamByName(QStringLiteral("Integer")).SetAsInteger(-1);
        else if (Suchmodus > smAlle)
            q.ParamByName(QStringLiteral("Integer")).SetAsInteger(Suchbegriff.toInt());
    }
}

bool OverviewSearch::Suche(bool leer)
{
    if (!PruefeSuchbegriff(leer))
        return false;
    SetWaitCursor(true);
    THvbQuery &q = *m_daten;
    // Up to here a refused term has left the old list open; from now on it is gone, even if Open
    // fails. The parameters belong to the new statement and are bound after SetSQL.
    q.Close();
    q.SetSQL(GetSQL());
    SetParameter(leer);
    const bool opened = q.Open();
    m_status = QStringLiteral("%1: %2")
                   .arg(TranslateText(QStringLiteral("Sätze")))
                   .arg(opened ? q.RecordCount() : 0);
    // The rights depend on whether the list has rows, so they are worked out after Open.
    if (MenueAktiv)
        SetMenueRechte();
    SetWaitCursor(false);
    SearchDone();
    return opened;
}

bool OverviewSearch::ListEmpty() const
{
    return !m_daten->Active() || m_daten->IsEmpty();
}

void OverviewSearch::SetMenueRechte()
{
    const bool filled = !ListEmpty();
    // Neu needs this level but no row, Eigenschaften a row but not the level; deleting and
    // exporting need both.
    const bool admin = Stufe >= 9000;
    m_menu.Eigenschaften = filled && EigenschaftenAktiv;
    m_menu.ExportierenVisible = filled && admin;
    m_menu.Neu = NeuAktiv && admin;
    m_menu.Loeschen = filled && LoeschenAktiv && admin;
}

bool OverviewSearch::UebernahmeEnabled() const
{
    return Uebernahme && !ListEmpty();
}

int OverviewSearch::SortMarker(const QString &fieldName) const
{
    // The search column may carry a table prefix that the result's field name lacks: "a.Name" is
    // compared as "Name".
    const qsizetype point = SuchSpalte.indexOf(u'.');
    const QString column = point < 0 ? SuchSpalte : SuchSpalte.mid(point + 1);
    return fieldName.toUpper() == column.toUpper() ? Sortierung : 0;
}

int OverviewSearch::GetID()
{
    // Without a current row AktID is set to 0 as well, so it does not keep the ID of an earlier
    // row.
    AktID = (m_daten->Active() && !m_daten->Eof())
                ? m_daten->FieldByName(QStringLiteral("ID")).AsInteger()
                : 0;
    return AktID;
}

bool OverviewSearch::HatArchivdateien(THvbConnection *connection, int id, const QString &spalte)
{
    // A query of its own leaves the list query and its current row alone.
    THvbQuery q;
    if (connection)
        q.SetConnection(connection);
    else
        q.SetDatabaseName(QStringLiteral("dbHVABS"));
    // The table's name as it was created: MariaDB on Linux tells table names apart by case.
    q.SetSQL(
        QStringLiteral("Select count(*) Anzahl from ARCHIVDATEIEN where %1 = :ID ").arg(spalte));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    if (!q.Open() || q.Eof())
        return false;
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}
