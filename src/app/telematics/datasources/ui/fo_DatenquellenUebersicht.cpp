#include "fo_DatenquellenUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_Datenquellen_logic.h"
#include "main_connection.h"
#include "telematik_fenster.h"
#include "tu_hcomplib_text.h"

namespace {

QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

/** The columns a title click searches in, in the order of the search fields. */
const char *const Suchspalten[] = {"IDENTIFICATION", "NAME"};

} // namespace

TfoDatenquellenUebersicht::TfoDatenquellenUebersicht(const WindowSession &session, QWidget *parent,
                                                     THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent)
{
    setObjectName(QStringLiteral("foDatenquellenUebersicht"));
    setWindowTitle(Tr("DRO|VANA Übersicht Eingabegeräte [03070]"));
    CaptionStart = windowTitle();
    Daten().SetConnection(ConnectionOrMain(connection));
    // Only listed: the popup keeps the export of the list.
    MenueAktiv = true;
    EigenschaftenAktiv = false;
    NeuAktiv = false;
    LoeschenAktiv = false;
    dsDaten->DisplayText = [this](const QString &feld, int zeile) -> QVariant {
        if (feld.compare(QLatin1String("LastAccess"), Qt::CaseInsensitive) != 0)
            return {};
        return DatenquelleZugriffText(dsDaten->Value(zeile, feld));
    };
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        for (int i = 0; i < int(std::size(Suchspalten)); ++i)
            if (field.compare(QLatin1String(Suchspalten[i]), Qt::CaseInsensitive) == 0) {
                sucheIn(i);
                Suche(false);
            }
    };
    sucheIn(0);
    resize(760, 480);
}

void TfoDatenquellenUebersicht::sucheIn(int spalte)
{
    WaehleSuchspalte(spalte, {{"Identifikation", 8, false, Suchspalten[0]},
                              {"Name", 80, false, Suchspalten[1]}});
}

QString TfoDatenquellenUebersicht::GetSQL()
{
    return DatenquellenUebersichtSQL(GetWhere(), SuchSpalte, Sortierung == 2);
}

void TfoDatenquellenUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    SetzeSpaltentitel({{"IDENTIFICATION", "Identifikation"},
                       {"NAME", "Name"},
                       {"TYP", "Typ"},
                       {"MODUL", "Modul"},
                       {"ARCHIVER", "Ersteller"},
                       {"ARCHIVERVERSION", "Version des Erstellers"},
                       {"LASTACCESS", "Letzter Zugriff"}});
    // The titles are longer than the columns' default width.
    dgDaten->resizeColumnsToContents();
}
