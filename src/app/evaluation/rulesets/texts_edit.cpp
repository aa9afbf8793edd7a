#include "texts_edit.h"

#include "HvbMain.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <iterator>

TextEditLogic::TextEditLogic(THvbConnection *connection, int satzart)
    : m_connection(connection), m_satzart(satzart)
{
}

bool TextEditLogic::LeseSatz(int id)
{
    tuTexte t(m_connection);
    t.InitSatz();
    t.ID = id;
    t.ReadSatz();
    if (t.GetFehlercode() != 0)
        return false;
    Rec = t.Rec;
    ID = id;
    return true;
}

void TextEditLogic::NeuerSatz(int uaTyp)
{
    tuTexte t(m_connection);
    t.InitSatz();
    Rec = t.Rec;
    Rec.Satzart = m_satzart;
    Rec.Sprachcode = m_sprachcode;
    Rec.UATyp = m_satzart == SatzartVerstoss ? uaTyp : 0;
    ID = 0;
}

QList<TAZKMeldung> TextEditLogic::PruefeSatz() const
{
    QList<TAZKMeldung> fehler;
    if (m_modus == Neu || m_modus == Kopie) {
        if (Rec.TextNr < 1 || Rec.TextNr > 9999) {
            fehler.append({228, MessageText(228), QStringLiteral("edTextNr")});
        } else {
            THvbQuery q;
            q.SetConnection(m_connection);
            QString sql = QStringLiteral(
                "select count(*) Anzahl from TEXTE where Satzart = :Satzart and TextNr = :TextNr");
            if (m_satzart == SatzartVerstoss)
                sql += QStringLiteral(" and Sprachcode = :Sprachcode");
            q.SetSQL(sql);
            q.ParamByName(QStringLiteral("Satzart")).SetAsInteger(m_satzart);
            q.ParamByName(QStringLiteral("TextNr")).SetAsInteger(Rec.TextNr);
            if (m_satzart == SatzartVerstoss)
                q.ParamByName(QStringLiteral("Sprachcode")).SetAsInteger(m_sprachcode);
            // A failed check counts as in use: nothing is stored on an unknown state.
            if (!q.Open() || q.Eof() || q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0)
                fehler.append({227, MessageText(227), QStringLiteral("edTextNr")});
        }
    }
    if (m_modus >= Bearbeiten && m_modus <= Kopie && Rec.Text.trimmed().isEmpty())
        fehler.append({229, MessageText(229), QStringLiteral("edText")});
    return fehler;
}

bool TextEditLogic::InsertSatz(QString *fehler)
{
    tuTexte t(m_connection);
    t.InitSatz();
    const double erfasst = t.Rec.ErfDatum;
    t.Rec = Rec;
    t.Rec.ErfDatum = t.Rec.UpdDatum = erfasst;
    t.InsertSatz();
    if (t.GetFehlercode() != 0) {
        if (fehler)
            *fehler = t.GetFehlertext();
        return false;
    }
    ID = t.ID;
    return true;
}

bool TextEditLogic::UpdateSatz(QString *fehler)
{
    tuTexte t(m_connection);
    t.InitSatz();
    const double jetzt = t.Rec.UpdDatum;
    t.ID = ID;
    t.ReadSatz();
    if (t.GetFehlercode() == 0) {
        t.Rec = Rec;
        t.Rec.UpdDatum = jetzt;
        t.UpdateSatz();
    }
    if (t.GetFehlercode() != 0) {
        if (fehler)
            *fehler = t.GetFehlertext();
        return false;
    }
    return true;
}

bool TextEditLogic::DeleteSatz(QString *fehler)
{
    tuTexte t(m_connection);
    t.InitSatz();
    t.ID = ID;
    t.ReadSatz();
    if (t.GetFehlercode() == 0)
        t.DeleteSatz();
    if (t.GetFehlercode() != 0) {
        if (fehler)
            *fehler = t.GetFehlertext();
        return false;
    }
    return true;
}

QList<int> TextUATypen(int modus, int vorgabe)
{
    if (modus != TextEditLogic::Bearbeiten && vorgabe != 0)
        return {2, 1};
    return {2, 1, 0};
}

namespace {

constexpr TTexteSuchfeld Suchfelder[] = {
    {"Text-Nr.", 4, true, true, "TEXTNR", "order by TextNr "},
    {"Text", 50, true, false, "TEXT", "order by Text"},
    {"Text 2", 80, false, false, "TEXT2", "order by Text2"},
    {"Rechtsnorm", 50, true, false, "RECHTSNORM", "order By Rechtsnorm"},
    {"EU-Code", 20, true, false, "EUCODE", "order By EUCode"},
    {"Länder-Code", 30, true, false, "LAENDERCODE", "order by LaenderCode"},
    {"Artikel", 30, true, false, "ARTIKEL", "order by Artikel"},
    {"Kürzel", 10, true, false, "KUERZEL", "order By Kuerzel"},
};

} // namespace

const TTexteSuchfeld &TexteSuchfeld(int index)
{
    return Suchfelder[index >= 0 && index < int(std::size(Suchfelder)) ? index : 0];
}

int TexteSuchfeldDesFeldes(const QString &field)
{
    const QString f = field.trimmed().toUpper();
    for (int i = 0; i < int(std::size(Suchfelder)); ++i)
        if (f == QLatin1String(Suchfelder[i].Feld))
            return i;
    return -1;
}

QString TexteUebersichtSQL(const QString &where, int suchfeld, bool absteigend)
{
    QString sql = QStringLiteral(
        "Select ID, Satzart, TextNr, UATyp, Sprachcode, Text, Text2, Kuerzel, Rechtsnorm, "
        "Baustein, EUCode, LaenderCode, Artikel from TEXTE where Satzart = :Satzart and UATyp = "
        ":UATyp and Sprachcode = :Sprachcode ");
    sql += where;
    sql += QString::fromLatin1(TexteSuchfeld(suchfeld).Ordnung);
    if (absteigend)
        sql += QStringLiteral(" desc ");
    return sql;
}
