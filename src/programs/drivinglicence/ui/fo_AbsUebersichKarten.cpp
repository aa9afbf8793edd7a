#include "fo_AbsUebersichKarten.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "tu_hcomplib_text.h"
#include "un_FSKontrolle.h"

namespace {

QString Tr(const char *text)
{
    return TranslateText(QString::fromUtf8(text));
}

} // namespace

TfoAbsUebersichKarten::TfoAbsUebersichKarten(const WindowSession &session,
                                             THvbConnection *connection, QWidget *parent)
    : TfoAbsUebersichtBasis(session, parent)
{
    setObjectName(QStringLiteral("TfoAbsUebersichKarten"));
    setWindowTitle(Tr("Fahrerkarte zuordnen"));
    CaptionStart = windowTitle();
    if (connection)
        Daten().SetConnection(connection);
    Verbindung = QStringLiteral(" and ");
    MandantGebunden = true;
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        const QString f = field.toUpper();
        const int art = f == QLatin1String("MITGLIEDSSTAAT") ? 0
                        : f == QLatin1String("KARTENNUMMER") ? 1
                        : f == QLatin1String("NACHNAME")     ? 2
                        : f == QLatin1String("FSSKRFID")     ? 3
                                                             : -1;
        if (art >= 0)
            SetSuchfeld(art);
        Suche(false);
    };
}

int TfoAbsUebersichKarten::Execute()
{
    m_id = -1;
    m_rfid.clear();
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoAbsUebersichKarten::SetSuchfeld(int index)
{
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    Suchfeld = index;
    Sortierung = 1;
    switch (index) {
    case 1:
        Suchart = saText;
        SuchSpalte = QStringLiteral("KARTENNUMMER");
        SetSearchField(Tr("Kartennummer"), 17);
        break;
    case 2:
        Suchart = saText;
        SuchSpalte = QStringLiteral("NACHNAME");
        SetSearchField(Tr("Nachname"), 36);
        break;
    case 3:
        Suchart = saText;
        SuchSpalte = QStringLiteral("FSSKRFID");
        SetSearchField(Tr("rfid").toUpper(), 20);
        break;
    default:
        Suchfeld = 0;
        Suchart = saZahl;
        SuchSpalte = QStringLiteral("MITGLIEDSSTAAT");
        SetSearchField(Tr("Mitgliedsstaat"), 4);
        break;
    }
}

QString TfoAbsUebersichKarten::GetSQL()
{
    return FSKartenUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoAbsUebersichKarten::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f == QLatin1String("ID") || f == QLatin1String("KARTENTYP") ||
                                        f == QLatin1String("NAME"));
        const char *titel = f == QLatin1String("MITGLIEDSSTAAT") ? "MS"
                            : f == QLatin1String("FSSKRFID")     ? "RFID"
                                                                 : nullptr;
        if (titel)
            dsDaten->setHeaderData(c, Qt::Horizontal, Tr(titel), Qt::DisplayRole);
    }
}

void TfoAbsUebersichKarten::done(int result)
{
    if (result == 1 && !ListEmpty()) {
        m_id = GetID();
        m_rfid = Daten().FieldByName(QStringLiteral("FSSKRFID")).AsString().trimmed();
    }
    TfoAbsUebersichtBasis::done(result);
}
