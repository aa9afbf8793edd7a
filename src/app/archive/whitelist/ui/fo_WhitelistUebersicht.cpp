/*
 * Shows the whitelist entries of one kind, cards or vehicles, in a grid and starts the actions on
 * them. The tenant filter, the search field and the sort state are members; GetSQL builds the
 * query from them and SetParameter adds the kind, so a change takes effect with the next Suche.
 * SearchDone then hides and titles the columns according to the Spalten table. Editing, creating,
 * deleting and the series assignment share one TfoEditWhitelist window, and the grid is reloaded
 * only when that window reports a change. bbUebernahmeClick rebuilds the whitelist with a progress
 * display.
 */
#include "fo_WhitelistUebersicht.h"

#include "C1080C.h"
#include "HvbMain.h"
#include "fo_AbsUebersichtBasis_model.h"
#include "fo_EditWhitelist.h"
#include "main_connection.h"
#include "settings_file.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/** The grid's columns: field, title, shown for cards, shown for vehicles. */
struct Spalte
{
    // Compared with the grid's field names without regard to case.
    const char *Feld;
    // Read as UTF-8 because of the umlauts, and translated before display.
    const char *Titel;
    bool Karten;
    bool Fahrzeuge;
};

// The order matters: the series assignment picks its titles by index (1, 2, 3, 7, 8 for cards, 4
// for vehicles), and a clicked column is turned into a search field by its index. Entries with
// false twice stay hidden, yet their values can still be read from the result.
constexpr Spalte Spalten[] = {
    {"MITGLIEDSSTAAT", "MS", false, false},
    {"KARTENNR", "Kartennummer ", true, false},
    {"NACHNAME", "Name", true, false},
    {"VORNAME", "Vorname", true, false},
    {"KFZNR", "Kennzeichen", false, true},
    {"MANDANT", "Mandant ", true, true},
    {"IDENTKENNUNG", "Unternehmer-Nr.", true, true},
    {"GEBDATUM", "Geburtsdatum", false, false},
    {"AUSGEBER", "Behörde", false, false},
    {"NAME", "Unternehmen", true, true},
};

int SpalteDesFeldes(const QString &feld)
{
    // "mandant" gives 5. A field outside the table, such as ID, gives -1, which SearchDone treats
    // as hidden.
    for (int i = 0; i < int(std::size(Spalten)); ++i)
        if (feld.compare(QLatin1String(Spalten[i].Feld), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Standardsprache()
{
    // An empty code counts as the standard language. The result controls the series assignment and
    // the long warning before a rebuild.
    const QString code = GetLanguageCode().trimmed();
    return code.isEmpty() || code == QLatin1String("276");
}

} // namespace

TfoWhitelistUebersicht::TfoWhitelistUebersicht(const WindowSession &session, QWidget *parent,
                                               THvbConnection *connection)
    : TfoAbsUebersichtBasis(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foWhitelistUebersicht"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Übersicht Whitelist [03030]")));
    // Only a connection that was passed in is set on the query here; m_connection falls back
    // through ConnectionOrMain.
    if (connection)
        Daten().SetConnection(connection);
    MenueAktiv = true;
    Verbindung = QStringLiteral(" and ");

    bbWhitelistAktualisieren =
        new QPushButton(TranslateText(QStringLiteral("&Whitelist aktualisieren")), SpeedPanel);
    bbWhitelistAktualisieren->setObjectName(QStringLiteral("bbWhitelistAktualisieren"));
    bbWhitelistAktualisieren->setToolTip(
        TranslateText(QStringLiteral("Whitelist erstellen/aktualisieren")));
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbWhitelistAktualisieren);
    connect(bbWhitelistAktualisieren, &QPushButton::clicked, this,
            [this]() { bbUebernahmeClick(); });

    paUpdateWhitelist = new QFrame(paDaten);
    paUpdateWhitelist->setObjectName(QStringLiteral("paUpdateWhitelist"));
    auto *update = new QVBoxLayout(paUpdateWhitelist);
    update->addWidget(
        new QLabel(TranslateText(QStringLiteral("Whitelist wird aktualisiert. Bitte warten...")),
                   paUpdateWhitelist));
    pbUpdate = new QProgressBar(paUpdateWhitelist);
    pbUpdate->setObjectName(QStringLiteral("pbUpdate"));
    pbUpdate->setRange(0, 100);
    update->addWidget(pbUpdate);
    if (auto *data = qobject_cast<QBoxLayout *>(paDaten->layout()))
        data->addWidget(paUpdateWhitelist);
    paUpdateWhitelist->hide();

    pmBearbeiten->addSeparator();
    pmSerienzuweisungMandant =
        pmBearbeiten->addAction(TranslateText(QStringLiteral("Serienzuweisung Mandant...")));
    pmSerienzuweisungMandant->setObjectName(QStringLiteral("pmSerienzuweisungMandant"));
    pmBearbeiten->addSeparator();
    pmAlleMandanten = pmBearbeiten->addAction(TranslateText(QStringLiteral("&Alle Mandanten")));
    pmNurZugewiesene =
        pmBearbeiten->addAction(TranslateText(QStringLiteral("&nur zugewiesene Mandanten")));
    pmNurNichtZugewiesene = pmBearbeiten->addAction(
        TranslateText(QStringLiteral("nur noch nicht zugewiesene Mandanten")));
    pmAlleMandanten->setObjectName(QStringLiteral("pmAlleMandanten"));
    pmNurZugewiesene->setObjectName(QStringLiteral("pmNurZugewiesene"));
    pmNurNichtZugewiesene->setObjectName(QStringLiteral("pmNurNichtZugewiesene"));
    int tag = 0;
    for (QAction *a : {pmAlleMandanten, pmNurZugewiesene, pmNurNichtZugewiesene}) {
        a->setCheckable(true);
        // Each handler needs its own copy, since tag keeps counting. The values 0, 1 and 2 must
        // follow the order of the WhitelistFilter values, because pmAlleMandantenClick casts them.
        const int t = tag++;
        connect(a, &QAction::triggered, this, [this, t]() { pmAlleMandantenClick(t); });
    }
    pmAlleMandanten->setChecked(true);
    pmAnzeigeArchivierteDaten =
        pmBearbeiten->addAction(TranslateText(QStringLiteral("Anzeige archivierter Daten")));
    pmAnzeigeArchivierteDaten->setObjectName(QStringLiteral("pmAnzeigeArchivierteDaten"));
    pmAnzeigeArchivierteDaten->setVisible(false);
    connect(pmSerienzuweisungMandant, &QAction::triggered, this,
            [this]() { pmSerienzuweisungMandantClick(); });
    connect(pmBearbeiten, &QMenu::aboutToShow, this, [this]() { pmBearbeitenPopup(); });
    // The base's handler is saved before it is replaced and is called first, so its reaction to a
    // title click is kept.
    auto basis = dgDaten->OnTitleBtnClick;
    dgDaten->OnTitleBtnClick = [this, basis](THDBGrid *grid, int column, const QString &field) {
        if (basis)
            basis(grid, column, field);
        dgDatenTitleClick(SpalteDesFeldes(field));
    };
}

TfoWhitelistUebersicht::~TfoWhitelistUebersicht() = default;

int TfoWhitelistUebersicht::Execute()
{
    ClearFehler();
    // Forces SetSuchfeld to set the field up afresh. If 4 were still active from the last time,
    // the call would only switch the sort order.
    Suchfeld = -1;
    SetSuchfeld(4);
    InitAnzeige();
    return TfoAbsUebersichtBasis::Execute();
}

void TfoWhitelistUebersicht::InitAnzeige()
{
    TfoAbsUebersichtBasis::InitAnzeige();
    m_filter = WhitelistFilter::Alle;
    // setChecked does not emit triggered, so resetting the marks starts no search.
    pmAlleMandanten->setChecked(true);
    pmNurZugewiesene->setChecked(false);
    pmNurNichtZugewiesene->setChecked(false);
    const bool berechtigt = RecBenutzer.Stufe >= 5000;
    bbWhitelistAktualisieren->setVisible(berechtigt);
    pmNeu->setVisible(berechtigt);
    pmLoeschen->setVisible(berechtigt);
    const bool server = WhitelistServerDatenbank(RecSystemEinstellungen.DBParam.DB);
    // Several rows can be selected only with a server database and from level 5000. The series
    // assignment is visible with a server database but is enabled only for two or more selected
    // rows.
    dgDaten->SetMultiSelect(server && berechtigt);
    pmSerienzuweisungMandant->setVisible(server);
}

void TfoWhitelistUebersicht::SetSuchfeld(int index)
{
    // Choosing the active field again only switches Sortierung between 1 and 2; label, length and
    // column stay. Another field starts at 1, so three clicks on a new column give 1, 2, 1.
    if (index == Suchfeld) {
        Sortierung = Sortierung == 2 ? 1 : 2;
        return;
    }
    TfoAbsUebersichtBasis::SetSuchfeld(index);
    Sortierung = 1;
    const WhitelistSuchfeld &s = GetWhitelistSuchfeld(index);
    laSuchfeld->setText(TranslateText(QString::fromUtf8(s.Label)));
    edSuchbegriff->setMaxLength(s.Laenge);
    Suchart = saText;
    SuchSpalte = QString::fromLatin1(s.Spalte);
}

QString TfoWhitelistUebersicht::GetWhere() const
{
    return TfoAbsUebersichtBasis::GetWhere();
}

QString TfoWhitelistUebersicht::GetSQL()
{
    // Only Sortierung 2 sets the last argument; the kind of entry is not part of this call and is
    // bound as a parameter in SetParameter.
    return WhitelistUebersichtSQL(m_filter, GetWhere(), Suchfeld, Sortierung == 2);
}

void TfoWhitelistUebersicht::SetParameter(bool leer)
{
    TfoAbsUebersichtBasis::SetParameter(leer);
    Daten().ParamByName(QStringLiteral("Bereich")).SetAsInteger(m_bereich);
}

void TfoWhitelistUebersicht::SearchDone()
{
    TfoAbsUebersichtBasis::SearchDone();
    const bool karten = m_bereich == WhitelistBereich::Karten;
    // Runs after each search. Columns are hidden rather than removed, so that GetID-style lookups
    // through Wert still find ID, GEBDATUM and AUSGEBER.
    for (int c = 0; c < dsDaten->columnCount(); ++c) {
        const int s = SpalteDesFeldes(dgDaten->FieldName(c));
        const bool sichtbar = s >= 0 && (karten ? Spalten[s].Karten : Spalten[s].Fahrzeuge);
        dgDaten->setColumnHidden(c, !sichtbar);
        if (s >= 0)
            dsDaten->setHeaderData(c, Qt::Horizontal,
                                   TranslateText(QString::fromUtf8(Spalten[s].Titel)),
                                   Qt::DisplayRole);
    }
}

QString TfoWhitelistUebersicht::Wert(int zeile, const QString &feld) const
{
    // Looks the column up by name, so it works for hidden columns and does not depend on their
    // position. An unknown field gives an empty text.
    for (int c = 0; c < dsDaten->columnCount(); ++c)
        if (dgDaten->FieldName(c).compare(feld, Qt::CaseInsensitive) == 0)
            return dsDaten->data(dsDaten->index(zeile, c), Qt::DisplayRole).toString();
    return QString();
}

void TfoWhitelistUebersicht::dgDatenTitleClick(int spalte)
{
    const int index = WhitelistSuchfeldDerSpalte(spalte);
    // Not every column can be searched; a click on such a title changes neither the field nor the
    // order.
    if (index < 0)
        return;
    SetSuchfeld(index);
    Suche(false);
}

TfoEditWhitelist *TfoWhitelistUebersicht::GetEditWhitelist()
{
    // Created once and reused. The overview is its parent and deletes it, and the kind must be set
    // before each use.
    if (!m_edit) {
        m_edit = new TfoEditWhitelist(session(), this, m_connection);
    }
    return m_edit;
}

void TfoWhitelistUebersicht::openEntry(std::uint8_t modus, int id)
{
    TfoEditWhitelist *edit = GetEditWhitelist();
    // The kind comes first, because the edit window chooses its panels and fills a new record
    // according to it.
    edit->SetBereich(m_bereich);
    edit->SetModus(modus);
    // Reloads only if the window was confirmed and something was stored; a cancelled edit leaves
    // the grid as it is.
    if (edit->Execute(id) == 1 && edit->Gespeichert)
        Suche(false);
}

void TfoWhitelistUebersicht::Eigenschaften()
{
    openEntry(smEdit, GetID());
}

void TfoWhitelistUebersicht::Neu()
{
    openEntry(smNew, 0);
}

void TfoWhitelistUebersicht::Loeschen()
{
    openEntry(smDelete, GetID());
}

void TfoWhitelistUebersicht::pmBearbeitenPopup()
{
    // Disabled first, so every early exit below leaves the action off.
    pmSerienzuweisungMandant->setEnabled(false);
    const QList<int> zeilen = dgDaten->SelectedRows();
    if (zeilen.size() <= 1 || !Standardsprache())
        return;
    QList<int> mandanten;
    for (const int z : zeilen)
        mandanten << Wert(z, QStringLiteral("MANDANT")).toInt();
    QString fehler;
    if (SerienzuweisungMoeglich(mandanten, true, &fehler))
        pmSerienzuweisungMandant->setEnabled(true);
    else if (!fehler.isEmpty())
        AddFehler(fehler, nullptr, true);
}

void TfoWhitelistUebersicht::pmSerienzuweisungMandantClick()
{
    const bool karten = m_bereich == WhitelistBereich::Karten;
    const QList<int> titelSpalten = karten ? QList<int>{1, 2, 3, 7, 8} : QList<int>{4};
    QStringList titel;
    for (const int s : titelSpalten)
        titel << TranslateText(QString::fromUtf8(Spalten[s].Titel));
    // ID has to come first, because the edit window reads the IDs from column 0. The counts, six
    // and two, must match the columns it creates.
    const QStringList felder =
        karten ? QStringList{QStringLiteral("ID"),       QStringLiteral("KARTENNR"),
                             QStringLiteral("NACHNAME"), QStringLiteral("VORNAME"),
                             QStringLiteral("GEBDATUM"), QStringLiteral("AUSGEBER")}
               : QStringList{QStringLiteral("ID"), QStringLiteral("KFZNR")};
    QList<QStringList> zeilen;
    for (const int z : dgDaten->SelectedRows()) {
        QStringList werte;
        for (const QString &f : felder)
            werte << Wert(z, f);
        zeilen << werte;
    }
    QStringList liste = SerienzuweisungListe(titel, zeilen);
    TfoEditWhitelist *edit = GetEditWhitelist();
    edit->SetBereich(m_bereich);
    edit->ExecuteSerienzuweisung(liste);
    // The edit window empties the list once the run took place. After a cancel the lines are still
    // there and no reload is needed.
    if (liste.isEmpty())
        Suche(false);
}

void TfoWhitelistUebersicht::pmAlleMandantenClick(int tag)
{
    const QList<QAction *> items{pmAlleMandanten, pmNurZugewiesene, pmNurNichtZugewiesene};
    // A click toggles the action itself, so clicking the active filter would clear its mark; this
    // loop sets it again and keeps exactly one marked.
    for (int i = 0; i < items.size(); ++i)
        items[i]->setChecked(i == tag);
    m_filter = static_cast<WhitelistFilter>(std::clamp(tag, 0, 2));
    Suche(false);
}

void TfoWhitelistUebersicht::bbUebernahmeClick()
{
    QString frage = TranslateText(QStringLiteral("Whitelist erstellen/aktualisieren ?"));
    // Other languages get only the short question. The placeholder is filled after translation, so
    // a translated text must keep %s.
    if (Standardsprache())
        frage +=
            QStringLiteral("\n\n") +
            TranslateText(
                QStringLiteral("ACHTUNG: Es werden alle %s aus den Stammdaten selektiert, um "
                               "die Whitelist zu aktualisieren. Möglicherweise werden auch "
                               "Stammdaten eingefügt, die nicht in der Whitelist zur "
                               "Verfügung stehen sollen !\n\nSoll die Whitelist wirklich "
                               "aktualisiert werden ?"))
                .replace(QStringLiteral("%s"), TranslateText(m_bereich == WhitelistBereich::Karten
                                                                 ? QStringLiteral("Fahrer")
                                                                 : QStringLiteral("Fahrzeug")));
    if (ShowUserMessage(frage, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bbWhitelistAktualisieren->setEnabled(false);
    bbClose->setEnabled(false);
    pbUpdate->setValue(0);
    paUpdateWhitelist->show();
    // The destructor undoes the display changes on return and also when an exception unwinds this
    // method, so the buttons do not stay disabled.
    struct Zurueck
    {
        TfoWhitelistUebersicht *f;
        ~Zurueck()
        {
            f->paUpdateWhitelist->hide();
            f->bbWhitelistAktualisieren->setEnabled(true);
            f->bbClose->setEnabled(true);
            // The grid is reloaded while the wait cursor is still showing; the cursor is restored
            // last.
            f->Suche(false);
            QApplication::restoreOverrideCursor();
        }
    } zurueck{this};
    refreshWhitelist(m_connection, m_bereich, RecBenutzer.Benutzer, [this](int prozent) {
        pbUpdate->setValue(prozent);
        // The bar takes each reported value, but events are handled only when the interval has
        // elapsed, which keeps frequent reports from slowing the rebuild.
        if (IsIntervallAbgelaufen(250, true))
            QCoreApplication::processEvents();
    });
}
