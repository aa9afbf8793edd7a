#include "telematik_fenster.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "tu_Mandant.h"
#include "tu_Struktur.h"
#include "tu_hcomplib_text.h"
#include "un_Fehlertexte.h"

#include <QHeaderView>
#include <QLineEdit>

THvbConnection *TelematikVerbindung(THvbConnection *connection)
{
    return connection ? connection : THvbConnection::FindConnection(QStringLiteral("dbHVABS"));
}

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

TfoTelematikUebersicht::TfoTelematikUebersicht(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(TelematikVerbindung(connection))
{
    Daten().SetConnection(m_connection);
    MenueAktiv = true;
    MandantGebunden = true;
}

TfoTelematikUebersicht::~TfoTelematikUebersicht() = default;

int TfoTelematikUebersicht::starte(int standard)
{
    ClearFehler();
    InitAnzeige();
    Verbindung = QStringLiteral(" and ");
    if (Suchfeld < 0)
        SetSuchfeld(standard);
    return TfoAbsUebersichtBasis::Execute();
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

void TfoTelematikUebersicht::ordneSpalten(const std::vector<Spalte> &spalten, int erste,
                                          bool nurGelistete)
{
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
                kopf->moveSection(kopf->visualIndex(c), int(i) + erste);
            }
        dgDaten->setColumnHidden(c, nurGelistete ? !gelistet : f == QLatin1String("ID"));
    }
}

TelematikRechte TfoTelematikUebersicht::geraeteRechte(int geraet, int objekt)
{
    if (!m_struktur) {
        m_struktur = std::make_unique<tuStrukturBaum>(m_connection);
        m_struktur->LadeStruktur(Mandant ? Mandant->Rec.Mandant : 0);
    }
    return readDeviceRights(*m_struktur, RecBenutzer.ID, geraet, objekt);
}

void TfoTelematikUebersicht::setzeMenue(const TelematikRechte &r)
{
    pmNeu->setEnabled(Menu().Neu && r.Neu);
    pmLoeschen->setEnabled(Menu().Loeschen && r.Loeschen);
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
