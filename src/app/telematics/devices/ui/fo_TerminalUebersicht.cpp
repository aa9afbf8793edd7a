#include "fo_TerminalUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditTerminal.h"
#include "fo_EditTerminal_logic.h"
#include "main_connection.h"
#include "tu_Benutzer.h"
#include "tu_hcomplib_text.h"

#include <QLabel>
#include <QLineEdit>

namespace {

struct Suchspalte
{
    const char *Label;
    const char *Feld;
    int Laenge;
};

constexpr Suchspalte Suchspalten[] = {{"Terminal", "TERMINAL", 10},
                                      {"Bezeichnung", "TERMINALBEZ", 30}};

} // namespace

TfoTerminalUebersicht::TfoTerminalUebersicht(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foTerminalUebersicht"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Übersicht Terminal [03040]")));
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
    Verbindung = QStringLiteral(" and ");
    connect(edSuchbegriff, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = edSuchbegriff->cursorPosition();
            edSuchbegriff->setText(t.toUpper());
            edSuchbegriff->setCursorPosition(pos);
        }
    });
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        for (int i = 0; i < int(std::size(Suchspalten)); ++i)
            if (field.compare(QLatin1String(Suchspalten[i].Feld), Qt::CaseInsensitive) == 0)
                dgDatenTitleClick(i);
    };
}

TfoTerminalUebersicht::~TfoTerminalUebersicht() = default;

bool TfoTerminalUebersicht::recht(int nummer) const
{
    return RecBenutzer.Stufe >= 9000 || !ACL || ACL->HatRecht(130, nummer);
}

int TfoTerminalUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    Suchfeld = -1;
    SetSuchfeld(0);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoTerminalUebersicht::InitAnzeige()
{
    NeuAktiv = recht(20);
    LoeschenAktiv = recht(40);
    TfoAbsUebersichtBasis::InitAnzeige();
}

void TfoTerminalUebersicht::SetSuchfeld(int index)
{
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    Suchfeld = index == 1 ? 1 : 0;
    Sortierung = 1;
    Suchart = saText;
    SuchSpalte = QString::fromLatin1(Suchspalten[Suchfeld].Feld);
    laSuchfeld->setText(TranslateText(QString::fromUtf8(Suchspalten[Suchfeld].Label)));
    edSuchbegriff->setMaxLength(Suchspalten[Suchfeld].Laenge);
}

QString TfoTerminalUebersicht::GetSQL()
{
    return TerminalUebersichtSQL(GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoTerminalUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    Daten().ParamByName(QStringLiteral("TypDataSpeed")).SetAsInteger(TerminalTypen::DataSpeed);
    Daten().ParamByName(QStringLiteral("TypFTPServer")).SetAsInteger(TerminalTypen::FTPServer);
    Daten().ParamByName(QStringLiteral("TypIndoor")).SetAsInteger(TerminalTypen::Indoor);
}

void TfoTerminalUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        dgDaten->setColumnHidden(c, f == QLatin1String("ID"));
        if (f == QLatin1String("TERMINAL"))
            dsDaten->setHeaderData(c, Qt::Horizontal, TranslateText(QStringLiteral("Terminal ")),
                                   Qt::DisplayRole);
        else if (f == QLatin1String("TERMINALBEZ"))
            dsDaten->setHeaderData(c, Qt::Horizontal, TranslateText(QStringLiteral("Bezeichnung")),
                                   Qt::DisplayRole);
    }
}

void TfoTerminalUebersicht::dgDatenTitleClick(int spalte)
{
    SetSuchfeld(spalte);
    Suche(false);
}

void TfoTerminalUebersicht::oeffnen(std::uint8_t modus, int id)
{
    if ((modus == smNew && !recht(20)) || (modus == smDelete && !recht(40)))
        return;
    // A new dialog for every action, freed after it.
    TfoEditTerminal edit(session(), this, m_connection);
    edit.SkinManager = SkinManager;
    edit.SetModus(modus);
    if (edit.Execute(id) != 1 || !edit.Gespeichert)
        return;
    if (modus != smDelete)
        edSuchbegriff->clear();
    Suche(false);
}

void TfoTerminalUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoTerminalUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoTerminalUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}
