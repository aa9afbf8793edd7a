/*
 * Shows the control activities stored for one control or company card and, in a second window,
 * counts and deletes such records for a selection. The display window reads the card's header and
 * then its list, and reads them again after a card was read, a column title was clicked or the
 * reorganisation deleted something. The reorganisation works in two steps: the check resolves the
 * chosen card, counts the records and enables deleting, and a change to the selection takes that
 * back. Both steps build their selection from the controls through the same method, and the counts
 * left to delete are kept as a pair, control cards first, company cards second.
 */
#include "fo_DTCOKontrollkarten.h"

#include "HvbMain.h"
#include "fo_AbsBasis_rules.h"
#include "fo_KartenUebersicht.h"
#include "fo_Kontrollkarten_logic.h"
#include "main_connection.h"
#include "sectiondateedit.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The literals in this source are UTF-8, so umlauts reach the translation intact only through
// fromUtf8.
QString Tr(const char *german)
{
    return TranslateText(QString::fromUtf8(german));
}

// Makes a button of the speed panel and puts it in front of the layout's last item, so buttons
// made one after the other stand in the order of the calls. With an empty layout the index is -1,
// which Qt takes as "append". A panel without a box layout still gets the button as its child,
// only without a place in a layout.
QPushButton *Knopf(QWidget *panel, const char *name, const char *text, const char *hinweis)
{
    auto *b = new QPushButton(Tr(text), panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(Tr(hinweis));
    if (auto *bar = qobject_cast<QBoxLayout *>(panel->layout()))
        bar->insertWidget(bar->count() - 1, b);
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Display
// ---------------------------------------------------------------------------------------------

TfoDTCOKontrollkartenAnzeige::TfoDTCOKontrollkartenAnzeige(const WindowSession &session,
                                                           QWidget *parent,
                                                           THvbConnection *connection,
                                                           ControlCardReading::Reader leser)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection)),
      m_leser(std::move(leser)), m_sortierung(std::make_unique<KontrollkartenSortierung>())
{
    setObjectName(QStringLiteral("foDTCOKontrollkartenAnzeige"));
    setWindowTitle(Tr("DRO|VANA Verwaltung Kontrollkarten [05080]"));
    CaptionStart = windowTitle();
    bbDrucken = Knopf(SpeedPanel, "bbDrucken", "&Drucken...", "Drucken Kontrollkarten");
    bbAuswahlKartenleser = Knopf(SpeedPanel, "bbAuswahlKartenleser", "&Kontrollkarte auswerten...",
                                 "Kontrollkarten über Kartenleser auslesen");
    bbReorg = Knopf(SpeedPanel, "bbReorg", "&Reorganisation...", "Kontrollkarten reorganisieren");
    // Printing and reorganising need rows; leseListe enables both once the list has some.
    bbDrucken->setEnabled(false);
    // An empty reader function means that no card can be read, so the button stays disabled.
    bbAuswahlKartenleser->setEnabled(bool(m_leser));
    bbReorg->setEnabled(false);
    connect(bbAuswahlKartenleser, &QPushButton::clicked, this,
            [this] { bbAuswahlKartenleserClick(); });
    connect(bbDrucken, &QPushButton::clicked, this, [this] { bbDruckenClick(); });
    connect(bbReorg, &QPushButton::clicked, this, [this] { bbReorgClick(); });
    auto *v = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                : new QVBoxLayout(paDaten);
    auto *kopf = new QGroupBox(Tr("Kontrollkarte"), paDaten);
    auto *k = new QHBoxLayout(kopf);
    edKartennummer = new QLineEdit(kopf);
    edKartennummer->setObjectName(QStringLiteral("edKartennummer"));
    edName = new QLineEdit(kopf);
    edName->setObjectName(QStringLiteral("edName"));
    // The number field takes the 16 characters of a card number and its margins.
    edKartennummer->setMinimumWidth(
        edKartennummer->fontMetrics().horizontalAdvance(QString(19, QLatin1Char('0'))));
    for (QLineEdit *e : {edKartennummer, edName}) {
        e->setReadOnly(true);
        k->addWidget(e, e == edName ? 1 : 0);
    }
    v->addWidget(kopf);
    lvDaten = new QTreeWidget(paDaten);
    lvDaten->setObjectName(QStringLiteral("lvDaten"));
    lvDaten->setRootIsDecorated(false);
    lvDaten->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDaten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const struct
    {
        const char *Titel;
        int Breite;
    } spalten[] = {{"", 20},
                   {"Kontrolldatum", 135},
                   {"Karte", 170},
                   {"Kennzeichen", 125},
                   {"Kontrollaktivitäten", 310},
                   {"Zeitraum von", 140},
                   {"Zeitraum bis", 140}};
    QStringList titel;
    for (const auto &s : spalten)
        titel << Tr(s.Titel);
    lvDaten->setHeaderLabels(titel);
    for (int c = 0; c < 7; ++c)
        lvDaten->setColumnWidth(c, spalten[c].Breite);
    // A tree's header ignores clicks by default, and sectionClicked would not fire. The tree's own
    // sorting stays off: a click reads the list again in the new order instead of rearranging the
    // items.
    lvDaten->header()->setSectionsClickable(true);
    lvDaten->header()->setSortIndicatorShown(true);
    connect(lvDaten->header(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { lvDatenColumnClick(spalte); });
    v->addWidget(lvDaten, 1);
    resize(1100, 500);
}

// Defined here and not in the header, where KontrollkartenSortierung is only declared; the
// unique_ptr needs the complete type to delete it.
TfoDTCOKontrollkartenAnzeige::~TfoDTCOKontrollkartenAnzeige() = default;

int TfoDTCOKontrollkartenAnzeige::Execute()
{
    // Must come before leseListe, which passes m_lokal on to the query for the times.
    m_lokal = ShowControlCardTimeZone(*this, m_connection);
    leseKopf();
    leseListe();
    // Nothing to show yet: the card is read at once.
    if (lvDaten->topLevelItemCount() == 0 && edKartennummer->text().isEmpty() && m_leser)
        QTimer::singleShot(0, this, [this] { bbAuswahlKartenleserClick(); });
    return TfoAbsCustomSub::Execute();
}

// Hands the reader the shown card's ID and a function with which it can let the user choose a
// card, given a window and a card kind. The connection is copied into that function, so it needs
// nothing else from this window. Only an ID above 0 leads to a new header and list; otherwise the
// display stays as it was.
void TfoDTCOKontrollkartenAnzeige::bbAuswahlKartenleserClick()
{
    if (!m_leser)
        return;
    THvbConnection *connection = m_connection;
    const int id = m_leser(*this, connection, KartenID, [connection](TfoAbsBasis &o, int typ) {
        return chooseCard(o, typ, 0, QStringLiteral("Kartennummer"), connection, true);
    });
    KartenID = id;
    if (id > 0) {
        leseKopf();
        leseListe();
    }
    lvDaten->setFocus();
}

// Fills number and name from the card's record. Both are emptied when KartenID is not above 0 or
// the record can't be read, and Execute takes the empty number as the sign that no card is shown.
void TfoDTCOKontrollkartenAnzeige::leseKopf()
{
    tuKarten karte(m_connection);
    karte.ID = KartenID;
    karte.ReadSatz();
    const bool da = KartenID > 0 && karte.GetFehlercode() == 0;
    edKartennummer->setText(da ? karte.Rec.Kartennummer.trimmed() : QString());
    edName->setText(da ? karte.Rec.Name.trimmed() : QString());
}

// Rebuilds the whole list. The rows arrive already sorted, because column and direction of
// m_sortierung go into the query. The list is emptied first, so after a failed read it holds no
// rows of an earlier card.
void TfoDTCOKontrollkartenAnzeige::leseListe()
{
    lvDaten->clear();
    QString fehler;
    const auto zeilen = readControlCardDetails(m_connection, Mandant ? Mandant->Rec.Mandant : 0,
                                               KartenID, m_sortierung->Spalte(),
                                               m_sortierung->Absteigend(), m_lokal, &fehler);
    if (!zeilen) {
        AddFehler(fehler, nullptr, true);
        return;
    }
    for (const KontrollkartenZeile &z : *zeilen) {
        // Column 0 has no title and no text; the values of the row start at column 1. Column 0
        // carries the record's ID as user data instead.
        QStringList werte{QString()};
        for (const QString &w : z.Werte)
            werte << w;
        auto *item = new QTreeWidgetItem(werte);
        item->setData(0, Qt::UserRole, z.ID);
        lvDaten->addTopLevelItem(item);
    }
    // Only draws the arrow. With the tree's sorting off it rearranges nothing, and it does not
    // emit sectionClicked, so it can't start another read.
    lvDaten->header()->setSortIndicator(m_sortierung->Spalte(), m_sortierung->Absteigend()
                                                                    ? Qt::DescendingOrder
                                                                    : Qt::AscendingOrder);
    const bool voll = lvDaten->topLevelItemCount() > 0;
    bbDrucken->setEnabled(voll);
    bbReorg->setEnabled(voll);
}

// Column 0 holds no data and is ignored. The click has to be noted first, because leseListe asks
// m_sortierung for column and direction.
void TfoDTCOKontrollkartenAnzeige::lvDatenColumnClick(int spalte)
{
    if (spalte < 1 || spalte > 6)
        return;
    m_sortierung->Klick(spalte);
    leseListe();
}

void TfoDTCOKontrollkartenAnzeige::bbDruckenClick()
{
    TfoDTCOKontrollkartenDruck druck(session(), nullptr, m_connection);
    // Kind and number have to be set before Execute, which derives the starting scope and the
    // preselected card from them.
    druck.Kartentyp = Kartentyp;
    druck.Kartennummer = edKartennummer->text();
    druck.LoadFormState(true);
    druck.Execute();
    lvDaten->setFocus();
}

void TfoDTCOKontrollkartenAnzeige::bbReorgClick()
{
    TfoDTCOKontrollkartenReorg reorg(session(), this, m_connection);
    reorg.Kartentyp = Kartentyp;
    reorg.LoadFormState(true);
    reorg.Execute();
    // The deleted records may belong to the shown card. Without a deletion the list is still right
    // and is not read again.
    if (reorg.Geloescht)
        leseListe();
    lvDaten->setFocus();
}

// ---------------------------------------------------------------------------------------------
// Reorganisation
// ---------------------------------------------------------------------------------------------

TfoDTCOKontrollkartenReorg::TfoDTCOKontrollkartenReorg(const WindowSession &session,
                                                       QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(session, parent), m_connection(ConnectionOrMain(connection))
{
    setObjectName(QStringLiteral("foDTCOKontrollkartenReorg"));
    setWindowTitle(Tr("DRO|VANA Reorganisation Kontrollkarten [05082]"));
    CaptionStart = windowTitle();
    bbPruefen = Knopf(SpeedPanel, "bbPruefen", "&Prüfen", "Daten prüfen");
    bbLoeschen = Knopf(SpeedPanel, "bbLoeschen", "&Löschen", "Kontrollkartendaten löschen");
    bbLoeschen->setEnabled(false);
    connect(bbPruefen, &QPushButton::clicked, this, [this] { bbPruefenClick(); });
    connect(bbLoeschen, &QPushButton::clicked, this, [this] { bbLoeschenClick(); });
    auto *v = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                : new QVBoxLayout(paDaten);
    auto *gbAuswahl = new QGroupBox(Tr("Auswahl"), paDaten);
    auto *a = new QGridLayout(gbAuswahl);
    cbUmfang = BuildControlCardScope(gbAuswahl);
    m_karte.Build(gbAuswahl);
    cbZeitraum = new QCheckBox(Tr("Zeitraum"), gbAuswahl);
    cbZeitraum->setObjectName(QStringLiteral("cbZeitraum"));
    // The end of the period starts as today at 00:00:00, so ticking the box without editing the
    // time leaves out today's activities after midnight.
    edBis = new SectionDateTimeEdit(QDateTime(QDate::currentDate(), QTime(0, 0)), gbAuswahl);
    edBis->setObjectName(QStringLiteral("edBis"));
    edBis->setCalendarPopup(true);
    edBis->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    a->addWidget(new QLabel(Tr("Umfang"), gbAuswahl), 0, 0);
    a->addWidget(cbUmfang, 0, 1, 1, 2);
    a->addWidget(m_karte.cbKartenNr, 1, 0);
    a->addWidget(m_karte.edKartenNr, 1, 1);
    a->addWidget(m_karte.sbKartenNr, 1, 2);
    a->addWidget(cbZeitraum, 2, 0);
    auto *bis = new QHBoxLayout;
    bis->addWidget(new QLabel(Tr("bis"), gbAuswahl));
    bis->addWidget(edBis, 1);
    a->addLayout(bis, 2, 1);
    a->setColumnStretch(1, 1);
    v->addWidget(gbAuswahl);
    auto *gbStatistik = new QGroupBox(Tr("Statistik"), paDaten);
    auto *s = new QGridLayout(gbStatistik);
    const char *const spalten[] = {"Kontrollkarten", "Unternehmerkarten", "Gesamt"};
    const char *const zeilen[] = {"Anzahl", "davon zu löschen"};
    for (int c = 0; c < 3; ++c)
        s->addWidget(new QLabel(Tr(spalten[c]), gbStatistik), 0, c + 1);
    // Row 0 and column 0 of the grid hold the captions, so each field sits one further in both
    // directions. With z = 1 and c = 2 the field is named "edStatistik12" and lies in grid row 2,
    // column 3: the total of the records to delete.
    for (int z = 0; z < 2; ++z) {
        s->addWidget(new QLabel(Tr(zeilen[z]), gbStatistik), z + 1, 0);
        for (int c = 0; c < 3; ++c) {
            auto *e = new QLineEdit(QStringLiteral("0"), gbStatistik);
            e->setObjectName(QStringLiteral("edStatistik%1%2").arg(z).arg(c));
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignRight);
            s->addWidget(e, z + 1, c + 1);
            edStatistik[std::size_t(z)][std::size_t(c)] = e;
        }
    }
    v->addWidget(gbStatistik);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setAlignment(Qt::AlignCenter);
    paStatus->setAutoFillBackground(true);
    paStatus->setMinimumHeight(28);
    v->addWidget(paStatus);
    v->addStretch(1);
    // Shared by the controls that shape the selection: counts on display must belong to the
    // current selection, and deleting must not stay enabled for another one.
    const auto geaendert = [this] { auswahlGeaendert(); };
    // activated fires only when the user chooses an entry, not on setCurrentIndex; that is why
    // Execute fills the card list itself. The reset is called directly because a new scope changes
    // the selection even when no single card is ticked.
    connect(cbUmfang, &QComboBox::activated, this, [this] {
        m_karte.Fill(m_connection, *this, cbUmfang->currentIndex(), false);
        auswahlGeaendert();
    });
    connect(m_karte.cbKartenNr, &QCheckBox::toggled, this, geaendert);
    connect(cbZeitraum, &QCheckBox::toggled, this, [this](bool an) {
        // Enabled before the focus is set, since a disabled field can't take it.
        edBis->setEnabled(an);
        if (an)
            edBis->setFocus();
        auswahlGeaendert();
    });
    connect(m_karte.edKartenNr, &QComboBox::currentIndexChanged, this, geaendert);
    connect(edBis, &QDateTimeEdit::dateTimeChanged, this, geaendert);
    connect(m_karte.sbKartenNr, &QToolButton::clicked, this, [this] {
        if (m_karte.Pick(*this, Kartentyp, m_connection))
            auswahlGeaendert();
    });
    resize(560, 380);
}

TfoDTCOKontrollkartenReorg::~TfoDTCOKontrollkartenReorg() = default;

// Brings the controls in line with the opener's card kind. The scope is set before Fill, which
// lists the cards of the current scope; for kind 4, for example, that is index 2, the company
// cards.
int TfoDTCOKontrollkartenReorg::Execute()
{
    cbUmfang->setCurrentIndex(ControlCardScope(Kartentyp));
    m_karte.UpdateEnabled();
    edBis->setEnabled(cbZeitraum->isChecked());
    setStatus(Tr("Auswahl eingeben und Daten prüfen"), 1);
    m_karte.Fill(m_connection, *this, cbUmfang->currentIndex(), false);
    return TfoAbsCustomSub::Execute();
}

// Colours the status line by style: 3, for example, gives red text on yellow. A style that is not
// in the table keeps the button colour with black text, set before the search. The repaint is
// immediate because the callers go on with database work that keeps the event loop from painting.
void TfoDTCOKontrollkartenReorg::setStatus(const QString &text, int stil)
{
    static const struct
    {
        int Stil;
        Qt::GlobalColor Hinten, Vorn;
    } farben[] = {{1, Qt::lightGray, Qt::black},
                  {2, Qt::cyan, Qt::blue},
                  {3, Qt::yellow, Qt::red},
                  {9, Qt::red, Qt::yellow}};
    QPalette p = paStatus->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    p.setColor(QPalette::WindowText, Qt::black);
    for (const auto &f : farben)
        if (f.Stil == stil) {
            p.setColor(QPalette::Window, f.Hinten);
            p.setColor(QPalette::WindowText, f.Vorn);
        }
    paStatus->setPalette(p);
    paStatus->setText(text);
    paStatus->repaint();
}

// Discards the result of the last check: shown counts, counts to delete and the permission to
// delete. Only a new check enables "&Löschen" again.
void TfoDTCOKontrollkartenReorg::auswahlGeaendert()
{
    for (auto &zeile : edStatistik)
        for (QLineEdit *e : zeile)
            e->setText(QStringLiteral("0"));
    m_zuLoeschen = {0, 0};
    bbLoeschen->setEnabled(false);
}

// Turns the controls into the selection that check, count and delete share. An unticked box leaves
// its member at the default, so the text in a disabled card list or time field has no effect.
KontrollkartenAuswahl TfoDTCOKontrollkartenReorg::auswahl() const
{
    KontrollkartenAuswahl a;
    a.Mandant = Mandant ? Mandant->Rec.Mandant : 0;
    a.Umfang = cbUmfang->currentIndex();
    if (m_karte.cbKartenNr->isChecked())
        a.Kartennummer = m_karte.Kartennummer();
    if (cbZeitraum->isChecked())
        a.Bis = QDateTimeToDateTime(edBis->dateTime());
    return a;
}

// Besides the verdict this sets m_idKarte, which counting and deleting pass on. It therefore has
// to run before either of them.
bool TfoDTCOKontrollkartenReorg::CheckPlausibilitaet()
{
    return CheckControlCard(*this, m_connection, auswahl(), m_karte.edKartenNr, m_idKarte);
}

// Writes one row of the statistics, 0 for all records and 1 for those to delete; the third field
// is the sum. The counts {5, 2} appear as 5, 2 and 7.
void TfoDTCOKontrollkartenReorg::zeigeAnzahl(int zeile, const std::array<int, 2> &anzahl)
{
    auto &felder = edStatistik[std::size_t(zeile)];
    felder[0]->setText(QString::number(anzahl[0]));
    felder[1]->setText(QString::number(anzahl[1]));
    felder[2]->setText(QString::number(anzahl[0] + anzahl[1]));
}

void TfoDTCOKontrollkartenReorg::bbPruefenClick()
{
    if (!CheckPlausibilitaet())
        return;
    // Clears the old result before counting. If a count fails, m_zuLoeschen is still {0, 0} and
    // deleting stays disabled at the end.
    auswahlGeaendert();
    setStatus(Tr("Daten werden ermittelt. Bitte warten..."), 2);
    for (QPushButton *b : {bbPruefen, bbLoeschen, bbClose})
        b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    KontrollkartenAnzahl gesamt{}, auswahlAnzahl{};
    QString fehler;
    // Captures by reference, so it reports the text that the failed call has put into fehler by
    // then.
    const auto fehlschlag = [&] {
        setStatus(Tr("Fehler beim Prüfen aufgetreten:"), 9);
        AddFehler(QStringLiteral("=> ") + fehler, nullptr, true);
    };
    if (!countControlCardsTotal(m_connection, gesamt, &fehler)) {
        fehlschlag();
    } else {
        zeigeAnzahl(0, gesamt);
        if (!countControlCardSelection(m_connection, auswahl(), m_idKarte, auswahlAnzahl,
                                       &fehler)) {
            fehlschlag();
        } else {
            zeigeAnzahl(1, auswahlAnzahl);
            // Taken over only after both counts succeeded. With {5, 0} the status reports data to
            // delete and the button below is enabled, as 5 + 0 is above 0; with {0, 0} it stays
            // disabled.
            m_zuLoeschen = auswahlAnzahl;
            if (auswahlAnzahl[0] + auswahlAnzahl[1] != 0)
                setStatus(Tr("Daten zum Löschen vorhanden !"), 1);
            else
                setStatus(Tr("Keine Daten zum Löschen vorhanden !"), 3);
        }
    }
    QApplication::restoreOverrideCursor();
    bbPruefen->setEnabled(true);
    bbClose->setEnabled(true);
    bbLoeschen->setEnabled(m_zuLoeschen[0] + m_zuLoeschen[1] > 0);
}

void TfoDTCOKontrollkartenReorg::bbLoeschenClick()
{
    // The check is repeated so that m_idKarte belongs to the selection about to be deleted.
    if (!CheckPlausibilitaet())
        return;
    if (ShowUserMessage(Tr("Kontrollkartendaten löschen ?"), mtConfirmation, {mbYes, mbNo}) !=
        mrYes)
        return;
    setStatus(Tr("Daten werden gelöscht. Bitte warten..."), 2);
    // Has to happen before the deletion, because the progress callback processes events; a click
    // on one of these buttons would otherwise be carried out in the middle of the run.
    for (QPushButton *b : {bbPruefen, bbLoeschen, bbClose})
        b->setEnabled(false);
    // One copy serves both the deletion and the log, so they name the same tenant, card and end
    // time even if a control changes while events are processed.
    const KontrollkartenAuswahl a = auswahl();
    KontrollkartenAnzahl geloescht{};
    QString fehler;
    int ausgewaehlt = 0;
    const bool ok = deleteControlCards(
        m_connection, a, m_idKarte, geloescht,
        [this](int typ) {
            // Kind 3 counts down index 0, kind 4 index 1. From {5, 2} a callback with kind 4 leads
            // to {5, 1}, shown as 5, 1 and 6. Other kinds change nothing.
            if (typ == 3 || typ == 4)
                --m_zuLoeschen[std::size_t(typ - 3)];
            zeigeAnzahl(1, m_zuLoeschen);
            QCoreApplication::processEvents();
        },
        &fehler, &ausgewaehlt);
    // A call that returns true can still have left an error text. It is then reported as an error,
    // while the block below still logs the run if records had been selected.
    if (!ok || !fehler.isEmpty()) {
        setStatus(Tr("Fehler beim Löschen aufgetreten:"), 9);
        AddFehler(QStringLiteral("=> ") + fehler, nullptr, true);
    }
    if (ok && ausgewaehlt > 0) {
        const QString bisText =
            a.Bis ? FormatDateTimePattern(GetDatumZeitFormat(), *a.Bis) : QString();
        for (const QString &zeile : KontrollkartenReorgZeilen(
                 windowTitle(), cbUmfang->currentText(), a, bisText, geloescht))
            WriteLogbuchEintrag(a.Mandant, RecBenutzer.Benutzer, 10, zeile,
                                QStringLiteral("CONTROLCARDREORG"), m_connection);
        if (fehler.isEmpty())
            setStatus(Tr("Daten erfolgreich gelöscht"), 1);
        // Tells the opener whether its list has to be read again; it depends on records really
        // deleted, not merely selected.
        Geloescht = geloescht[0] + geloescht[1] > 0;
    }
    // "&Löschen" stays disabled here, so another deletion needs a new check first.
    bbPruefen->setEnabled(true);
    bbClose->setEnabled(true);
}
