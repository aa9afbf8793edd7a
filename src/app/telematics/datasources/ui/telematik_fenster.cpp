#include "telematik_fenster.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "main_connection.h"
#include "table_edit_dialog_impl.h"
#include "tu_Geraete.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

QLineEdit *TelematikTextfeld(QWidget *parent, const char *name, int laenge)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(laenge);
    return e;
}

void ZeigeTelematikFehler(TfoAbsBasis &window, const GeraeteFehler &fehler)
{
    QWidget *feld = window.findChild<QWidget *>(fehler.Feld);
    window.AddFehler(MessageText(fehler.Nummer), feld);
    if (feld)
        feld->setFocus();
}

template <class Table>
TelematicsEditDialog<Table>::TelematicsEditDialog(const WindowSession &session, QWidget *parent,
                                                  THvbConnection *connection)
    : TableEditDialog<Table>(session, parent, ConnectionOrMain(connection))
{
    QWidget *daten = this->paSatzDaten;
    m_aussen = new QVBoxLayout(daten);
    paKopf = new QWidget(daten);
    paKopf->setObjectName(QStringLiteral("paKopf"));
    m_kopf = new QFormLayout(paKopf);
    m_kopf->setContentsMargins(0, 0, 0, 0);
    paFelder = new QWidget(daten);
    paFelder->setObjectName(QStringLiteral("paFelder"));
}

template <class Table> void TelematicsEditDialog<Table>::ApplyView()
{
    TableEditDialog<Table>::ApplyView();
    const bool admin = this->RecBenutzer.Stufe >= 9000;
    this->bbAktion->setVisible(admin);
    const bool changeable =
        admin && this->Modus != smDelete && (this->Modus != smEdit || this->Bearbeitbar);
    paKopf->setEnabled(changeable);
    paFelder->setEnabled(changeable);
    enablePanels(admin, changeable);
}

template <class Table> void TelematicsEditDialog<Table>::NeuerSatz()
{
    TableEditDialog<Table>::NeuerSatz();
    this->ZeigeSatz();
}

template <class Table> void TelematicsEditDialog<Table>::InsertSatz()
{
    auto &r = this->m_tabelle->Rec;
    r.Mandant = this->Mandant ? this->Mandant->Rec.Mandant : 0;
    r.ErfDatum = r.UpdDatum = Now();
    r.ErfBenutzer = r.UpdBenutzer = this->RecBenutzer.Benutzer.left(8);
    TableEditDialog<Table>::InsertSatz();
}

template <class Table> void TelematicsEditDialog<Table>::UpdateSatz()
{
    auto &r = this->m_tabelle->Rec;
    r.UpdDatum = Now();
    r.UpdBenutzer = this->RecBenutzer.Benutzer.left(8);
    TableEditDialog<Table>::UpdateSatz();
}

template class TableEditDialog<tuGeraete>;
template class TableEditDialog<tuZuweisungen>;
template class TelematicsEditDialog<tuGeraete>;
template class TelematicsEditDialog<tuZuweisungen>;

TfoTelematikUebersicht::TfoTelematikUebersicht(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection, Liste liste)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection)),
      m_liste(std::move(liste))
{
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
    connect(pmBearbeiten, &QMenu::aboutToShow, this, [this] { popupRechte(); });
}

TfoTelematikUebersicht::~TfoTelematikUebersicht() = default;

int TfoTelematikUebersicht::Execute()
{
    ClearFehler();
    InitAnzeige();
    Verbindung = QStringLiteral(" and ");
    if (Suchfeld < 0)
        SetSuchfeld(m_liste.Standardsuchfeld);
    return TfoAbsUebersichtBasis::Execute();
}

void TfoTelematikUebersicht::waehleSuchfeld(int index, const TelematikSuchfeld &feld)
{
    chooseSearchField(*this, index, feld);
    SetSearchField(TranslateText(QString::fromUtf8(feld.Label)), feld.Laenge);
}

void TfoTelematikUebersicht::popupRechte()
{
    if (!MenueAktiv)
        return;
    setzeMenue(rechte());
    rechteGesetzt();
}

void TfoTelematikUebersicht::setzeMenue(const TelematikRechte &r)
{
    pmNeu->setEnabled(Menu().Neu && r.Neu);
    pmLoeschen->setEnabled(Menu().Loeschen && r.Loeschen);
}

void TfoTelematikUebersicht::sucheNachTitel(std::vector<const char *> felder,
                                            std::function<int(int)> suchfeld)
{
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis, felder = std::move(felder),
                                suchfeld = std::move(suchfeld)](THDBGrid *grid, int column,
                                                                const QString &field) {
        if (basis)
            basis(grid, column, field);
        for (std::size_t i = 0; i < felder.size(); ++i)
            if (*felder[i] && field.compare(QLatin1String(felder[i]), Qt::CaseInsensitive) == 0) {
                SetSuchfeld(suchfeld(int(i)));
                Suche(false);
            }
    };
}

void TfoTelematikUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    const std::vector<Spalte> &spalten = m_liste.Spalten;
    QHeaderView *kopf = dgDaten->horizontalHeader();
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const QString f = dgDaten->FieldName(c).toUpper();
        bool gelistet = false;
        for (std::size_t i = 0; i < spalten.size(); ++i)
            if (f == QLatin1String(spalten[i].Feld)) {
                gelistet = true;
                dsDaten->setHeaderData(c, Qt::Horizontal,
                                       TranslateText(QString::fromUtf8(spalten[i].Titel)),
                                       Qt::DisplayRole);
                kopf->moveSection(kopf->visualIndex(c), int(i) + m_liste.ErsteSpalte);
            }
        dgDaten->setColumnHidden(c, m_liste.NurGelistete ? !gelistet : f == QLatin1String("ID"));
    }
    popupRechte();
}

TelematikRechte TfoTelematikUebersicht::geraeteRechte(int geraet, int objekt)
{
    if (!m_struktur) {
        m_struktur = std::make_unique<tuStrukturBaum>(m_connection);
        m_struktur->LadeStruktur(Mandant ? Mandant->Rec.Mandant : 0);
    }
    return readDeviceRights(*m_struktur, RecBenutzer.ID, geraet, objekt);
}

bool TfoTelematikUebersicht::erlaubt(std::uint8_t modus, const TelematikRechte &r)
{
    return !((modus == smNew && !r.Neu) || (modus == smDelete && !r.Loeschen));
}

void TfoTelematikUebersicht::Eigenschaften()
{
    oeffnen(smEdit, GetID());
}

void TfoTelematikUebersicht::Neu()
{
    oeffnen(smNew, 0);
}

void TfoTelematikUebersicht::Loeschen()
{
    oeffnen(smDelete, GetID());
}
