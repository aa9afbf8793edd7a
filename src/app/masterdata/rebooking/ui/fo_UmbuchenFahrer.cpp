/*
 * Lets the user pick the card that an old card is merged into, counts what both hold and starts
 * the merge. Vorbereiten reads the old card by KartenID into the m_ fields, and the candidate
 * list, the check and the start all draw on them. A selection leads back to its MergeCandidate by
 * position, so the box and m_kandidaten must be filled together. The check opens the start button
 * only if it counted something on the old card, and the start asks for confirmation before it
 * hands a DriverMerge to MergeDriver.
 */
#include "fo_UmbuchenFahrer.h"

#include "HvbMain.h"
#include "panel_buttons.h"
#include "rebooking_messages.h"
#include "tu_Benutzer.h"
#include "tu_Einstellungen.h"
#include "tu_Karten.h"
#include "tu_Mandant.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoUmbuchenFahrer::TfoUmbuchenFahrer(const WindowSession &session, QWidget *parent,
                                     THvbConnection *connection)
    : TfoUmbuchenBasis(session, parent, connection, "Umbuchung Fahrer starten", false)
{
    setObjectName(QStringLiteral("foUmbuchenFahrer"));
    setWindowTitle(Tr("DRO|VANA Umbuchen Fahrer  [03013]"));
    CaptionStart = windowTitle();
    setMinimumSize(690, 590);

    auto *layout = qobject_cast<QBoxLayout *>(paDaten->layout());
    if (!layout)
        layout = new QVBoxLayout(paDaten);
    gbAktFahrer = new QGroupBox(Tr("Aktueller Fahrer"), paDaten);
    gbAktFahrer->setObjectName(QStringLiteral("gbAktFahrer"));
    auto *g = new QGridLayout(gbAktFahrer);
    edNachname = Feld(gbAktFahrer, "edNachname");
    edVorname = Feld(gbAktFahrer, "edVorname");
    edKartenNr = Feld(gbAktFahrer, "edKartenNr");
    edGebDatum = Feld(gbAktFahrer, "edGebDatum");
    edMandant = Feld(gbAktFahrer, "edMandant");
    int r = 0;
    // The first entry fixes the pair type and the braced ones convert to it; their order is the
    // order of the rows.
    for (auto [text, edit] : {std::pair{"Nachname", edNachname},
                              {"Vorname", edVorname},
                              {"Geb.-Datum", edGebDatum},
                              {"Kartennummer", edKartenNr},
                              {"Mandant", edMandant}}) {
        g->addWidget(new QLabel(Tr(text), gbAktFahrer), r, 0);
        g->addWidget(edit, r++, 1);
    }
    gbAktFahrer->setEnabled(false);
    auto *gbMandant = new QGroupBox(Tr("Mandant"), paDaten);
    gbMandant->setObjectName(QStringLiteral("gbMandant"));
    auto *gm = new QHBoxLayout(gbMandant);
    edAktMandant = Feld(gbMandant, "edAktMandant");
    edAktMandantName = Feld(gbMandant, "edAktMandantName");
    gm->addWidget(edAktMandant);
    gm->addWidget(edAktMandantName, 1);
    gbMandant->setEnabled(false);
    gbNeuFahrer = new QGroupBox(Tr("Neuer Fahrer"), paDaten);
    gbNeuFahrer->setObjectName(QStringLiteral("gbNeuFahrer"));
    auto *gn = new QGridLayout(gbNeuFahrer);
    cbNeuFahrer = new QComboBox(gbNeuFahrer);
    cbNeuFahrer->setObjectName(QStringLiteral("cbNeuFahrer"));
    cbNeuFahrer->setMaxVisibleItems(15);
    cbSortierung = new QComboBox(gbNeuFahrer);
    cbSortierung->setObjectName(QStringLiteral("cbSortierung"));
    // The position of an entry is passed to MergeCandidates as the sort order, so the entries
    // cannot be reordered here alone.
    cbSortierung->addItems(
        {Tr("nach Nachname, Vorname"), Tr("nach Kartennummer"), Tr("nach Mandant")});
    gn->addWidget(cbNeuFahrer, 0, 0);
    gn->addWidget(cbSortierung, 0, 1);
    gn->setColumnStretch(0, 1);
    connect(cbSortierung, &QComboBox::currentIndexChanged, this, [this] { fillCandidates(); });
    connect(cbNeuFahrer, &QComboBox::currentIndexChanged, this, [this] {
        const MergeCandidate *k = kandidat();
        if (k && k->Mandant == m_altMandant)
            bbStart->setEnabled(false);
    });
    auto *kopf = new QHBoxLayout;
    kopf->addWidget(gbAktFahrer, 1);
    auto *rechts = new QVBoxLayout;
    rechts->addWidget(gbMandant);
    rechts->addWidget(gbNeuFahrer);
    rechts->addStretch();
    kopf->addLayout(rechts, 1);
    layout->addLayout(kopf);
    layout->addWidget(edProtokoll, 1);
    layout->addWidget(paStatus);
}

TfoUmbuchenFahrer::~TfoUmbuchenFahrer() = default;

void TfoUmbuchenFahrer::Vorbereiten()
{
    leseArchivModus();
    edAktMandant->setText(Mandant ? QString::number(Mandant->Rec.Mandant) : QString());
    edAktMandantName->setText(Mandant ? Mandant->Rec.Name : QString());
    tuKarten karte(m_connection);
    karte.ID = KartenID;
    karte.ReadSatz();
    // Only a card read without error replaces the m_ fields. Otherwise they keep their values, at
    // first empty texts and tenant 0, and the window shows those.
    if (KartenID > 0 && karte.GetFehlercode() == 0) {
        m_kartennummer = karte.Rec.Kartennummer.trimmed();
        m_nachname = karte.Rec.Nachname.trimmed();
        m_vorname = karte.Rec.Vorname.trimmed();
        m_gebDatum = karte.Rec.GebDatum;
        m_altMandant = karte.Rec.Mandant;
    }
    edKartenNr->setText(m_kartennummer);
    edNachname->setText(m_nachname);
    edVorname->setText(m_vorname);
    edGebDatum->setText(DatumText(m_gebDatum));
    edMandant->setText(QString::number(m_altMandant));
    // The old card of another tenant than the logged-in one stands out.
    const bool fremd = Mandant && m_altMandant != Mandant->Rec.Mandant;
    for (QLineEdit *e : {edAktMandant, edAktMandantName, edMandant})
        e->setStyleSheet(fremd ? QStringLiteral("color: blue; background: aqua") : QString());
    // Blocked because resetting the order could call fillCandidates through the signal, and the
    // list would be read twice.
    const QSignalBlocker sperre(cbSortierung);
    cbSortierung->setCurrentIndex(0);
    fillCandidates();
}

int TfoUmbuchenFahrer::Execute()
{
    Vorbereiten();
    return TfoAbsCustomSub::Execute();
}

void TfoUmbuchenFahrer::fillCandidates()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    edProtokoll->clear();
    m_kandidaten = MergeCandidates(m_connection, AccessList, m_altMandant, Kartentyp, KartenID,
                                   cbSortierung->currentIndex());
    // clear and addItem change the current index, and the handler would look up candidates while
    // the box and the vector do not match yet.
    const QSignalBlocker sperre(cbNeuFahrer);
    cbNeuFahrer->clear();
    cbNeuFahrer->addItem(Tr("Fahrer auswählen"));
    int treffer = 0;
    for (const MergeCandidate &k : m_kandidaten) {
        // The second arg call fills %2 to %5 in one go, so a percent sign in a name is not taken
        // for a placeholder.
        cbNeuFahrer->addItem(
            QStringLiteral("%1; %2; %3; %4; %5")
                .arg(k.Mandant)
                .arg(k.Nachname, k.Vorname, DatumText(k.GebDatum), k.Kartennummer));
        // Entry 0 is the prompt, so `treffer` 0 also means no match yet, and the first match
        // stays. Example: when the third candidate matches, the box holds 4 entries and `treffer`
        // becomes 3. Birth dates are compared as shown, not as raw doubles.
        if (treffer == 0 && k.Nachname == m_nachname && k.Vorname == m_vorname &&
            DatumText(k.GebDatum) == DatumText(m_gebDatum))
            treffer = cbNeuFahrer->count() - 1;
    }
    cbNeuFahrer->setCurrentIndex(treffer);
    bbPruefen->setEnabled(cbNeuFahrer->count() > 0);
    bbStart->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

const MergeCandidate *TfoUmbuchenFahrer::kandidat() const
{
    // The prompt shifts the list by one: box index 3 is m_kandidaten[2]. The prompt (0) and an
    // empty box (-1) both give null.
    const int i = cbNeuFahrer->currentIndex() - 1;
    return i >= 0 && i < int(m_kandidaten.size()) ? &m_kandidaten[std::size_t(i)] : nullptr;
}

bool TfoUmbuchenFahrer::CheckPlausibilitaet()
{
    ClearFehler();
    pruefeAndereBenutzer();
    // Both click handlers dereference kandidat() once this check has passed, so a missing choice
    // has to be reported here.
    if (!kandidat())
        AddFehler(Tr("Keine Auswahl für neuen Fahrer !"), cbNeuFahrer);
    return KeineFehler();
}

void TfoUmbuchenFahrer::zaehlerZeilen(int mandant, int karte, const QString &nummer)
{
    const RebookingCounts n = CountDriver(m_connection, mandant, karte, nummer);
    zaehlerZeile(n.Whitelist, "Whitelist");
    tageZeilen(n);
    zaehlerZeile(n.SonstigeZeiten, "Sonstige Zeiten");
    zaehlerZeile(n.Schaublaetter, "Schaublätter");
    zaehlerZeile(n.Stamm, "Karten-/Fahrerstamm");
    zaehlerZeile(n.Archivdateien, "Archivdateien");
    // Runs for both cards, but only the total of the old one is kept, as that is what would be
    // moved. With 12 on the old card and 300 on the new one, m_summe is 12.
    if (karte == KartenID)
        m_summe = n.Summe();
}

void TfoUmbuchenFahrer::bbPruefenClick()
{
    if (!CheckPlausibilitaet())
        return;
    const MergeCandidate *k = kandidat();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    edProtokoll->clear();
    statistikKopf();
    zeile(gbAktFahrer->title() + QLatin1Char(':'));
    zeile(QStringLiteral("%1, %2 (%3)").arg(m_nachname, m_vorname, DatumText(m_gebDatum)));
    zaehlerZeilen(m_altMandant, KartenID, m_kartennummer);
    zeile({});
    zeile(gbNeuFahrer->title() + QLatin1Char(':'));
    zeile(QStringLiteral("%1, %2 (%3)").arg(k->Nachname, k->Vorname, DatumText(k->GebDatum)));
    zaehlerZeilen(k->Mandant, k->ID, k->Kartennummer);
    zeile({});
    bbPruefen->setEnabled(true);
    bbStart->setEnabled(m_summe > 0);
    QApplication::restoreOverrideCursor();
}

void TfoUmbuchenFahrer::bbStartClick()
{
    if (!CheckPlausibilitaet())
        return;
    if (ShowUserMessage(Tr("Fahrer umbuchen ?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // A copy, as the next fillCandidates replaces the vector that the pointer leads into.
    const MergeCandidate k = *kandidat();
    // Declared outside the if because sitzung gets its address and it has to live until
    // MergeDriver returns. It is filled only when BenutzerTabelle is not set.
    tuBenutzer eigener(m_connection);
    if (!BenutzerTabelle) {
        eigener.Rec = RecBenutzer;
        eigener.LadeMandantenliste();
    }
    const RebookingSession s = sitzung(BenutzerTabelle ? BenutzerTabelle : &eigener);
    // The old side comes from what Vorbereiten read, the new side with name and birth date from
    // the chosen candidate.
    DriverMerge a;
    a.AlteKartenID = KartenID;
    a.AlteKartennummer = m_kartennummer;
    a.AltMandant = m_altMandant;
    a.NeueKartenID = k.ID;
    a.NeuMandant = k.Mandant;
    a.NeueKartennummer = k.Kartennummer;
    a.Nachname = k.Nachname;
    a.Vorname = k.Vorname;
    a.GebDatum = k.GebDatum;
    laufBeginn();
    laufEnde(MergeDriver(s, a));
}
