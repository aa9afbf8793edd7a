/*
 * Runs the window that corrects one recorded activity, either by replacing the activity or by
 * splitting its period into pieces. KorrigiereTaetigkeit opens it, Prepare creates the store
 * object and fills the controls for the mode, and the save and delete handlers pass the entries to
 * that store and close with a result code on success. The pieces live in m_stuecke and the grid
 * rows point into it, so a change of the list must be followed by zeigeAufteilung. The enabled
 * save button doubles as the mark of unsaved changes that closeEvent checks.
 */
#include "fo_EditDigitaleDaten.h"

#include "c1030c.h"
#include "c1030c_view.h"
#include "edit_digitale_daten_parts.h"
#include "fo_EditDigitaleDatenSplitting.h"
#include "qr_Fahrerprotokolle.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>

namespace {

// The grid cells keep pointers to these pictures, so they must outlive every window. A static
// array, built on the first call, ensures that.
const std::array<QImage, 5> &SplitSymbole()
{
    static const std::array<QImage, 5> bilder = {
        Fahrerprotokoll::TaetigkeitsBild(0), Fahrerprotokoll::TaetigkeitsBild(1),
        Fahrerprotokoll::TaetigkeitsBild(2), Fahrerprotokoll::TaetigkeitsBild(3),
        Fahrerprotokoll::TaetigkeitsBild(4)};
    return bilder;
}

QString SplitZeit(TDateTime t)
{
    return FormatDateTimePattern(GetDatumZeitFormat(), t);
}

// A zero time means that no date is stored; it gives an empty field instead of a formatted zero
// date.
QString StatusZeit(TDateTime t)
{
    return t > 0 ? SplitZeit(t) : QString();
}

} // namespace

// Returns 1 after a changed activity, 2 after a stored split, or the store's own non-zero code
// after a deletion. The caller's event is replaced only for result 1 and otherwise stays as it was
// passed in. In `aktion`, 0 starts a new correction and 2 deletes one.
int KorrigiereTaetigkeit(THvbConnection *connection, TfoAbsBasis &opener, TRecUniEreignis &ereignis,
                         int satzart, int aktion, bool lokal)
{
    EditDigitaleDatenInputs inputs;
    inputs.Ereignis = ereignis;
    inputs.Satzart = satzart;
    inputs.Aktion = aktion;
    inputs.Lokal = lokal;
    TfoEditDigitaleDaten fenster(opener.session(), connection, inputs, &opener);
    fenster.LoadFormState(true);
    fenster.Execute();
    if (fenster.Ergebnis() == 1)
        ereignis = fenster.Ereignis();
    return fenster.Ergebnis();
}

// LeereAufteilung attaches the grid to its view, so it can run only after buildLayout has created
// that view. The grid itself already exists through the initializer list.
TfoEditDigitaleDaten::TfoEditDigitaleDaten(const WindowSession &session, THvbConnection *connection,
                                           const EditDigitaleDatenInputs &inputs, QWidget *parent)
    : TfoAbsCustomSub(session, parent), m_connection(connection), m_inputs(inputs),
      m_grid(std::make_unique<THStringGrid>())
{
    setObjectName(QStringLiteral("foEditDigitaleDaten"));
    setWindowTitle(TranslateText("DRO|VANA Ändern Tätigkeiten [04027]"));
    buildLayout();
    LeereAufteilung();
}

TfoEditDigitaleDaten::~TfoEditDigitaleDaten()
{
    // The rows point at the pieces: detach them first.
    m_grid->DeleteRowsFrom(0);
}

// Until Prepare has run there is no store, and the event passed to the window is returned.
// Afterwards the store's event counts, which was built with the period Prepare completes for a new
// correction.
const TRecUniEreignis &TfoEditDigitaleDaten::Ereignis() const
{
    return m_speicher ? m_speicher->Ereignis : m_inputs.Ereignis;
}

void TfoEditDigitaleDaten::buildLayout()
{
    auto *layout = new QVBoxLayout(paDaten);
    rcDaten = new QTabWidget(paDaten);
    rcDaten->setObjectName(QStringLiteral("rcDaten"));
    layout->addWidget(rcDaten);
    auto *tsAllgemein = new QWidget(rcDaten);
    tsAllgemein->setObjectName(QStringLiteral("tsAllgemein"));
    auto *tsProtokoll = new QWidget(rcDaten);
    tsProtokoll->setObjectName(QStringLiteral("tsProtokoll"));
    rcDaten->addTab(tsAllgemein, TranslateText("Allgemein"));
    rcDaten->addTab(tsProtokoll, TranslateText("Protokoll"));

    auto *allgemein = new QVBoxLayout(tsAllgemein);
    const KorrekturFenster::Aktuell a = KorrekturFenster::buildCurrent(tsAllgemein);
    gbAktFahrer = a.Box;
    laAktFahrerName = a.Fahrer;
    laAktDatumVonBis = a.Zeitraum;
    laAktDauer = a.Dauer;
    laAktKennzeichen = a.Kennzeichen;
    laAktFahrerKartenNr = a.KartenNr;
    laAktTaetigkeit = a.Taetigkeit;
    imAktTaetigkeit = a.Bild;
    allgemein->addWidget(gbAktFahrer);

    gbEditFahrerEreignis = new QGroupBox(TranslateText("ändern in..."), tsAllgemein);
    gbEditFahrerEreignis->setObjectName(QStringLiteral("gbEditFahrerEreignis"));
    auto *g = new QGridLayout(gbEditFahrerEreignis);
    rbNeuTaetigkeit = new QRadioButton(TranslateText("Tätigkeit"), gbEditFahrerEreignis);
    rbNeuTaetigkeit->setObjectName(QStringLiteral("rbNeuTaetigkeit"));
    rbNeuTaetigkeit->setChecked(true);
    cbNeuTaetigkeit = new QComboBox(gbEditFahrerEreignis);
    cbNeuTaetigkeit->setObjectName(QStringLiteral("cbNeuTaetigkeit"));
    KorrekturFenster::fillActivities(cbNeuTaetigkeit);
    rbNeuTaetigkeitSplitting =
        new QRadioButton(TranslateText("Tätigkeit splitten"), gbEditFahrerEreignis);
    rbNeuTaetigkeitSplitting->setObjectName(QStringLiteral("rbNeuTaetigkeitSplitting"));
    sgEditTaetigkeitenSplitting = new THStringGridView(gbEditFahrerEreignis);
    sgEditTaetigkeitenSplitting->setObjectName(QStringLiteral("sgEditTaetigkeitenSplitting"));
    sgEditTaetigkeitenSplitting->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgEditTaetigkeitenSplitting->setSelectionMode(QAbstractItemView::SingleSelection);
    // The first four numbers are the column widths from LeereAufteilung and must change with them;
    // together with the 24 the view is at least 610 pixels wide.
    sgEditTaetigkeitenSplitting->setMinimumWidth(30 + 276 + 151 + 129 + 24);
    sgEditTaetigkeitenSplitting->setMinimumHeight(130);
    g->addWidget(rbNeuTaetigkeit, 0, 0);
    g->addWidget(cbNeuTaetigkeit, 0, 1);
    g->addWidget(rbNeuTaetigkeitSplitting, 1, 0, 1, 2);
    g->addWidget(sgEditTaetigkeitenSplitting, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    allgemein->addWidget(gbEditFahrerEreignis, 1);

    pmEditTaetigkeitSplitting = new QMenu(sgEditTaetigkeitenSplitting);
    pmEditTaetigkeitSplitting->setObjectName(QStringLiteral("pmEditTaetigkeitSplitting"));
    const auto eintrag = [this](const char *text, const char *name) {
        QAction *act = pmEditTaetigkeitSplitting->addAction(TranslateText(text));
        act->setObjectName(QString::fromLatin1(name));
        return act;
    };
    pmEditTaetigkeitSplittingNeu = eintrag("Neu", "pmEditTaetigkeitSplittingNeu");
    pmEditTaetigkeitSplittingAendern = eintrag("Ändern", "pmEditTaetigkeitSplittingAendern");
    pmEditTaetigkeitSplittingPruefen = eintrag("Prüfen", "pmEditTaetigkeitSplittingPruefen");
    pmEditTaetigkeitSplittngLoeschen = eintrag("Löschen", "pmEditTaetigkeitSplittngLoeschen");
    sgEditTaetigkeitenSplitting->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgEditTaetigkeitenSplitting, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) {
                // The entries are switched on or off before the menu opens, so they match the
                // current row. The position refers to the viewport, not to the whole view, and is
                // mapped from there.
                pmEditTaetigkeitSplittingPopup();
                pmEditTaetigkeitSplitting->popup(
                    sgEditTaetigkeitenSplitting->viewport()->mapToGlobal(p));
            });
    connect(pmEditTaetigkeitSplittingNeu, &QAction::triggered, this,
            &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingNeuClick);
    connect(pmEditTaetigkeitSplittingAendern, &QAction::triggered, this,
            &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick);
    connect(pmEditTaetigkeitSplittingPruefen, &QAction::triggered, this,
            &TfoEditDigitaleDaten::pmEditTaetigkeitSplittingPruefenClick);
    connect(pmEditTaetigkeitSplittngLoeschen, &QAction::triggered, this,
            &TfoEditDigitaleDaten::pmEditTaetigkeitSplittngLoeschenClick);

    allgemein->addWidget(new QLabel(TranslateText("Bemerkung"), tsAllgemein));
    edBemerkung = new QPlainTextEdit(tsAllgemein);
    edBemerkung->setObjectName(QStringLiteral("edBemerkung"));
    edBemerkung->setMaximumHeight(60);
    allgemein->addWidget(edBemerkung);
    cbAutoFill = new QCheckBox(
        TranslateText("Beim Speichern vorhandene Lücken automatisch auffüllen"), tsAllgemein);
    cbAutoFill->setObjectName(QStringLiteral("cbAutoFill"));
    cbAutoFill->setChecked(true);
    allgemein->addWidget(cbAutoFill);

    gbStatus = new QGroupBox(tsAllgemein);
    gbStatus->setObjectName(QStringLiteral("gbStatus"));
    // The disabled group makes its fields mere output; Prepare still fills them.
    gbStatus->setEnabled(false);
    auto *s = new QGridLayout(gbStatus);
    const auto feld = [this](const char *name) {
        auto *e = new QLineEdit(gbStatus);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edErfDatum = feld("edErfDatum");
    edErfBenutzer = feld("edErfBenutzer");
    edUpdDatum = feld("edUpdDatum");
    edUpdBenutzer = feld("edUpdBenutzer");
    s->addWidget(new QLabel(TranslateText("Neuanlage"), gbStatus), 0, 0);
    s->addWidget(edErfDatum, 0, 1);
    s->addWidget(edErfBenutzer, 0, 2);
    s->addWidget(new QLabel(TranslateText("Ltz. Änderung"), gbStatus), 1, 0);
    s->addWidget(new QLabel(TranslateText("am"), gbStatus), 2, 0);
    s->addWidget(edUpdDatum, 2, 1);
    s->addWidget(new QLabel(TranslateText("von Benutzer"), gbStatus), 3, 0);
    s->addWidget(edUpdBenutzer, 3, 1);
    allgemein->addWidget(gbStatus);

    auto *protokoll = new QVBoxLayout(tsProtokoll);
    meProtokoll = new QPlainTextEdit(tsProtokoll);
    meProtokoll->setObjectName(QStringLiteral("meProtokoll"));
    meProtokoll->setReadOnly(true);
    meProtokoll->setLineWrapMode(QPlainTextEdit::NoWrap);
    meProtokoll->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    protokoll->addWidget(meProtokoll);

    const KorrekturFenster::Knoepfe knoepfe =
        KorrekturFenster::buildButtons(Panel1, TranslateText("S&peichern"));
    bbSpeichern = knoepfe.Speichern;
    bbLoeschen = knoepfe.Loeschen;
    connect(bbSpeichern, &QPushButton::clicked, this, &TfoEditDigitaleDaten::bbSpeichernClick);
    connect(bbLoeschen, &QPushButton::clicked, this, &TfoEditDigitaleDaten::bbLoeschenClick);
    // The split button needs no connection of its own: both buttons exclude one another, so this
    // one toggles on every switch in either direction.
    connect(rbNeuTaetigkeit, &QRadioButton::toggled, this,
            &TfoEditDigitaleDaten::rbNeuTaetigkeitClick);
    // Connected only after the list was filled, because adding the first item already changes the
    // index. Saving is offered when the choice differs from the event's activity; choosing that
    // activity again disables it.
    connect(cbNeuTaetigkeit, &QComboBox::currentIndexChanged, this, [this] {
        bbSpeichern->setEnabled(cbNeuTaetigkeit->currentData().toInt() != Ereignis().Typ);
    });
    connect(edBemerkung, &QPlainTextEdit::textChanged, this, [this] {
        // At most 255 characters.
        const QString text = edBemerkung->toPlainText();
        // A pasted text of 300 characters keeps its first 255. The blocker stops setPlainText from
        // entering this handler again, and the cursor is moved because setPlainText puts it back
        // to the start.
        if (text.size() > 255) {
            const QSignalBlocker block(edBemerkung);
            edBemerkung->setPlainText(text.left(255));
            edBemerkung->moveCursor(QTextCursor::End);
        }
        bbSpeichern->setEnabled(true);
    });
}

// Brings the split grid to its empty state: the header row and one blank data row. The rows go
// before the pieces are cleared, since they hold pointers to them. The view gets the grid only on
// the first call, so Prepare can call this again.
void TfoEditDigitaleDaten::LeereAufteilung()
{
    m_grid->DeleteRowsFrom(0);
    m_stuecke.clear();
    m_grid->SetFixedCols(0);
    m_grid->SetFixedRows(1);
    m_grid->SetColCount(4);
    m_grid->SetRowCount(2);
    const std::array<int, 4> breiten{30, 276, 151, 129};
    const std::array<const char *, 4> titel{"", "Tätigkeit", "Beginn", "Ende"};
    for (int c = 0; c < 4; ++c) {
        m_grid->SetColWidths(c, breiten[std::size_t(c)]);
        THColumnInfo *cell = m_grid->GetCell(c, 0);
        cell->Text = c == 0 ? QString() : TranslateText(titel[std::size_t(c)]);
        cell->Alignment = c >= 2 ? 2 : 0;
    }
    if (!sgEditTaetigkeitenSplitting->Grid())
        sgEditTaetigkeitenSplitting->SetGrid(m_grid.get());
    m_grid->Repaint();
}

// Must run after every insertion, removal or reordering in m_stuecke: a vector that grows or
// shifts moves its elements, and the pointers in the rows would then lead to the wrong piece or to
// freed memory.
void TfoEditDigitaleDaten::zeigeAufteilung()
{
    // The rows are written anew from the pieces; each row carries its piece.
    m_grid->DeleteRowsFrom(1);
    // One row more than pieces for the header, but at least two: three pieces give 4 rows, none
    // gives 2, with the data row left blank.
    m_grid->SetRowCount(std::max<int>(2, int(m_stuecke.size()) + 1));
    for (std::size_t i = 0; i < m_stuecke.size(); ++i) {
        const TObjEvent &s = m_stuecke[i];
        const int row = int(i) + 1;
        THColumnInfo *bild = m_grid->GetCell(0, row);
        // Codes outside 0 to 3 share picture 4, which also keeps the index inside the array.
        bild->Graphic = &SplitSymbole()[std::size_t(s.Typ >= 0 && s.Typ <= 3 ? s.Typ : 4)];
        bild->PictureAlignment = 2;
        m_grid->GetCell(1, row)->Text = KorrekturTaetigkeitName(s.Typ);
        for (int c = 2; c < 4; ++c) {
            THColumnInfo *cell = m_grid->GetCell(c, row);
            cell->Text = SplitZeit(c == 2 ? s.Beginn : s.Ende);
            cell->Alignment = 2;
        }
        m_grid->SetRowObject(row, &m_stuecke[i]);
    }
    m_grid->Repaint();
}

// Adds a piece, optionally sorts, and marks the window as changed. The argument must not refer to
// an element of the grid's old rows afterwards, as adding may move the pieces.
void TfoEditDigitaleDaten::AddAufteilung(const TObjEvent &stueck, bool sortieren)
{
    m_stuecke.push_back(stueck);
    // The leading :: is needed, because inside the class the plain name finds the member function
    // without parameters and hides the free one.
    if (sortieren)
        ::SortiereAufteilung(m_stuecke);
    zeigeAufteilung();
    bbSpeichern->setEnabled(true);
}

void TfoEditDigitaleDaten::SortiereAufteilung()
{
    ::SortiereAufteilung(m_stuecke);
    zeigeAufteilung();
}

// Fills the window for one of three cases: a new correction (mode 0), a stored change of the whole
// activity (LfdNr below 1) or a stored split (LfdNr from 1). The store has to be created before
// the later steps, since Ereignis and the log header read the event from it.
void TfoEditDigitaleDaten::Prepare()
{
    LeereAufteilung();
    TRecUniEreignis e = m_inputs.Ereignis;
    const int aktion = m_inputs.Aktion;
    if (aktion == 0) {
        // A new correction describes the period as it was recorded.
        e.TypBeginn = e.Beginn;
        e.TypEnde = e.Ende;
    }
    m_speicher = std::make_unique<KorrekturSpeicher>(m_connection, e, m_inputs.Satzart,
                                                     m_inputs.Lokal, RecBenutzer.Benutzer);
    const bool loeschen = aktion == 2;
    // Mode 2 swaps the save button for the delete button and locks the input group, so a deletion
    // cannot be mixed with a change.
    bbSpeichern->setVisible(!loeschen);
    bbLoeschen->setVisible(loeschen);
    bbLoeschen->setEnabled(loeschen);
    gbEditFahrerEreignis->setEnabled(!loeschen);

    laAktFahrerName->setText(e.Name);
    laAktFahrerKartenNr->setText(e.Kartennummer);
    laAktKennzeichen->setText(KorrekturFenster::Kennzeichen(e));
    // A split shows the period of the whole activity, not that of the piece passed in. For a piece
    // 10:00 to 11:00 of an activity 08:00 to 12:00 the label reads 08:00 to 12:00 and the duration
    // is four hours.
    if (e.LfdNr < 1) {
        laAktDatumVonBis->setText(KorrekturFenster::ZeitraumText(e.Datum, e.Beginn, e.Ende));
        laAktDauer->setText(KorrekturFenster::DauerText(e.Dauer));
    } else {
        laAktDatumVonBis->setText(
            KorrekturFenster::ZeitraumText(DateOnly(e.TypBeginn), e.TypBeginn, e.TypEnde));
        laAktDauer->setText(KorrekturFenster::DauerText(e.TypEnde - e.TypBeginn));
    }
    // The values follow the member order of Aktuell. All but the first are QLabel pointers, so the
    // compiler would not notice two of them swapped.
    const KorrekturFenster::Aktuell aktuell{gbAktFahrer,     laAktFahrerName,  laAktDatumVonBis,
                                            laAktDauer,      laAktKennzeichen, laAktFahrerKartenNr,
                                            laAktTaetigkeit, imAktTaetigkeit};
    KorrekturFenster::showActivity(aktuell, e.Typ);

    // Filling the controls must not count as input by the user. The blockers last to the end of
    // the method, which is why rbNeuTaetigkeitClick is called directly below: the toggled signal
    // does not arrive.
    const QSignalBlocker b1(cbNeuTaetigkeit), b2(edBemerkung), b3(rbNeuTaetigkeit);
    // Selects by the stored code rather than by position; anything outside 0 to 4, such as -1,
    // selects code 4.
    const auto waehle = [this](int typ) {
        cbNeuTaetigkeit->setCurrentIndex(cbNeuTaetigkeit->findData(typ >= 0 && typ <= 4 ? typ : 4));
    };
    const auto status = [this](const TRecEditDigitaleDaten &r) {
        edErfDatum->setText(StatusZeit(r.ErfDatum));
        edErfBenutzer->setText(r.ErfBenutzer);
        edUpdDatum->setText(StatusZeit(r.UpdDatum));
        edUpdBenutzer->setText(r.UpdBenutzer);
    };
    if (aktion == 0) {
        waehle(e.Typ);
        // A new split starts with one piece that covers the whole period, which the user then
        // changes or adds to.
        m_stuecke.push_back({e.Typ, e.Beginn, e.Ende, e.TypBeginn, e.TypEnde});
        zeigeAufteilung();
        rbNeuTaetigkeit->setChecked(true);
    } else if (e.LfdNr < 1) {
        TRecEditDigitaleDaten kopf;
        // The group shows the stored record's Typ, while the list preselects TypEdit, the
        // corrected one. If the record cannot be read, the event's own activity is preselected and
        // remark and status stay untouched.
        if (m_speicher->LeseKopf(kopf)) {
            laAktTaetigkeit->setText(KorrekturTaetigkeitName(kopf.Typ));
            waehle(kopf.TypEdit);
            edBemerkung->setPlainText(kopf.Bemerkung);
            status(kopf);
        } else {
            waehle(e.Typ);
        }
        // A stored change of the whole activity can be edited only as such; the split case below
        // locks the other choice in the same way.
        rbNeuTaetigkeitSplitting->setEnabled(false);
        rbNeuTaetigkeit->setEnabled(true);
        rbNeuTaetigkeit->setChecked(true);
    } else {
        TRecEditDigitaleDaten erster;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_stuecke = m_speicher->readSplit(&erster);
        QApplication::restoreOverrideCursor();
        zeigeAufteilung();
        // The remark and the status come from the record that readSplit fills beside the pieces,
        // so they are used only when pieces were found.
        if (!m_stuecke.empty()) {
            edBemerkung->setPlainText(erster.Bemerkung);
            status(erster);
        }
        waehle(e.Typ);
        rbNeuTaetigkeitSplitting->setEnabled(true);
        rbNeuTaetigkeitSplitting->setChecked(true);
        rbNeuTaetigkeit->setEnabled(false);
    }
    // Comes after all filling, so the window starts as unchanged and can be closed without a
    // question.
    bbSpeichern->setEnabled(false);
    rbNeuTaetigkeitClick();
    schreibeProtokollkopf();
}

int TfoEditDigitaleDaten::Execute()
{
    Prepare();
    return TfoAbsCustomSub::Execute();
}

// Leaves just one of the two inputs usable. The grid's background is coloured by hand to match:
// the button colour while it is locked, the normal base colour otherwise.
void TfoEditDigitaleDaten::rbNeuTaetigkeitClick()
{
    const bool taetigkeit = rbNeuTaetigkeit->isChecked();
    cbNeuTaetigkeit->setEnabled(taetigkeit);
    sgEditTaetigkeitenSplitting->setEnabled(!taetigkeit);
    QPalette p = sgEditTaetigkeitenSplitting->palette();
    p.setColor(QPalette::Base,
               taetigkeit ? palette().color(QPalette::Button) : palette().color(QPalette::Base));
    sgEditTaetigkeitenSplitting->setPalette(p);
}

// Starts the log anew, dropping the lines of an earlier check. Period and duration are taken from
// the labels, so Prepare must have set these before.
void TfoEditDigitaleDaten::schreibeProtokollkopf()
{
    const TRecUniEreignis &e = Ereignis();
    meProtokoll->clear();
    // The negative width pads the title on the right to 15 characters, so the colons line up in
    // the fixed-width font: "Fahrer" gets nine blanks. Longer titles are not cut.
    const auto zeile = [](const char *titel, const QString &wert) {
        return QStringLiteral("%1: %2").arg(TranslateText(titel), -15).arg(wert);
    };
    QStringList z{
        windowTitle(),
        QString(),
        zeile("Fahrer", e.Name),
        zeile("Karten-Nr.", e.Kartennummer),
        zeile("Kennzeichen", KorrekturFenster::Kennzeichen(e)),
        zeile("Zeitraum", laAktDatumVonBis->text() + QLatin1Char(' ') + TranslateText("Dauer") +
                              QLatin1Char(' ') + laAktDauer->text()),
        zeile("Tätigkeit",
              KorrekturTaetigkeitKurz(e.Typ) + QLatin1Char(' ') + KorrekturTaetigkeitName(e.Typ)),
        QString()};
    meProtokoll->setPlainText(z.join(QLatin1Char('\n')));
}

// Checks the pieces against the period of the whole activity and writes the findings to the log. A
// failed check also registers message 426, and that registered error, not the return value, is
// what stops bbSpeichernClick.
bool TfoEditDigitaleDaten::PruefeAufteilung()
{
    schreibeProtokollkopf();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TRecUniEreignis &e = Ereignis();
    const AufteilungsPruefung p =
        ::PruefeAufteilung(m_stuecke, e.TypBeginn, e.TypEnde, e.Typ, cbAutoFill->isChecked());
    // Rebuilt straight after the check, so that rows and pieces agree even if gaps were filled in
    // the list.
    zeigeAufteilung();
    for (const QString &zeile : p.Protokoll)
        meProtokoll->appendPlainText(zeile);
    QApplication::restoreOverrideCursor();
    if (p.Fehler) {
        ClearFehler();
        AddFehler(MessageText(426));
        // Brings the log page, the second tab, to the front, where the reasons are listed.
        rcDaten->setCurrentIndex(1);
    }
    return !p.Fehler;
}

// Stores either the changed activity or the split, depending on the radio buttons. On any failure
// the window stays open with the entries and the enabled save button, so the user can correct them
// and try again.
void TfoEditDigitaleDaten::bbSpeichernClick()
{
    ClearFehler();
    const bool split = rbNeuTaetigkeitSplitting->isChecked();
    if (split) {
        if (m_stuecke.empty())
            AddFehler(MessageText(428));
        else
            PruefeAufteilung();
    }
    // Stops here if the split was empty or failed its check, since both leave an error behind.
    if (!KeineFehler() || !m_speicher)
        return;
    const QString bemerkung = edBemerkung->toPlainText();
    if (!split) {
        if (!m_speicher->saveChange(m_inputs.Aktion, cbNeuTaetigkeit->currentData().toInt(),
                                    bemerkung)) {
            // Nothing was stored, the card row and its vehicle twin alike.
            AddFehler(m_speicher->Fehler);
            return;
        }
        // Disabled before closing, because an enabled save button would make mayClose ask about
        // unsaved changes.
        bbSpeichern->setEnabled(false);
        m_ergebnis = 1;
        done(mrOk);
        return;
    }
    if (!m_speicher->saveSplit(m_inputs.Aktion, m_stuecke, bemerkung)) {
        ClearFehler();
        // The store's own message number goes first; 427 is used when it left the number at 0.
        AddFehler(MessageText(m_speicher->Meldung != 0 ? m_speicher->Meldung : 427));
        return;
    }
    bbSpeichern->setEnabled(false);
    m_ergebnis = 2;
    done(mrOk);
}

// The store answers 0 when it failed; any other value becomes the window's result and reaches the
// caller of KorrigiereTaetigkeit unchanged.
void TfoEditDigitaleDaten::bbLoeschenClick()
{
    if (!m_speicher)
        return;
    ClearFehler();
    const int ergebnis = m_speicher->Loesche();
    if (ergebnis == 0) {
        // Nothing was removed.
        AddFehler(m_speicher->Fehler);
        return;
    }
    m_ergebnis = ergebnis;
    done(mrOk);
}

// Grid row 1 is piece 0, so row 3 gives 2. The header, the blank row of an empty list and a row
// without an object give -1, which the callers treat as nothing selected.
int TfoEditDigitaleDaten::aktuellesStueck() const
{
    const int row = m_grid->Row();
    return row >= 1 && row <= int(m_stuecke.size()) && m_grid->GetRowObject(row) ? row - 1 : -1;
}

// Changing and deleting need a selected piece and a last row with an activity name; creating and
// checking are offered even for an empty list.
void TfoEditDigitaleDaten::pmEditTaetigkeitSplittingPopup()
{
    const bool letzte = !m_grid->Cells(1, m_grid->RowCount() - 1).isEmpty();
    const bool stueck = aktuellesStueck() >= 0 && letzte;
    pmEditTaetigkeitSplittingAendern->setEnabled(stueck);
    pmEditTaetigkeitSplittngLoeschen->setEnabled(stueck);
    pmEditTaetigkeitSplittingNeu->setEnabled(true);
    pmEditTaetigkeitSplittingPruefen->setEnabled(true);
}

// Opens the row dialog for one piece. The callers pass a copy and write it back only after the
// result they expect, 1 for a new or changed piece and 3 for a deleted one, so a cancelled dialog
// leaves the list as it was.
int TfoEditDigitaleDaten::zeileDialog(int aktion, TObjEvent &stueck)
{
    EditAufteilungInputs inputs;
    inputs.Ereignis = Ereignis();
    inputs.Satzart = m_inputs.Satzart;
    inputs.Aktion = aktion;
    inputs.Lokal = m_inputs.Lokal;
    TfoEditDigitaleDatenSplitting dialog(session(), inputs, stueck, this);
    dialog.LoadFormState(true);
    dialog.Execute();
    return dialog.Ergebnis();
}

void TfoEditDigitaleDaten::pmEditTaetigkeitSplittingNeuClick()
{
    const TRecUniEreignis &e = Ereignis();
    // The last piece serves as the template for the next one; with an empty list the whole
    // activity does.
    TObjEvent neu = m_stuecke.empty() ? TObjEvent{e.Typ, e.Beginn, e.Ende, e.TypBeginn, e.TypEnde}
                                      : m_stuecke.back();
    if (zeileDialog(0, neu) == 1)
        AddAufteilung(neu, true);
}

void TfoEditDigitaleDaten::pmEditTaetigkeitSplittingAendernClick()
{
    const int i = aktuellesStueck();
    if (i < 0)
        return;
    TObjEvent stueck = m_stuecke[std::size_t(i)];
    if (zeileDialog(1, stueck) != 1)
        return;
    // Each piece carries the bounds of the whole activity as well as its own, so these are set
    // again from the event whatever the dialog returned.
    stueck.TypBeginn = Ereignis().TypBeginn;
    stueck.TypEnde = Ereignis().TypEnde;
    m_stuecke[std::size_t(i)] = stueck;
    zeigeAufteilung();
    bbSpeichern->setEnabled(true);
}

void TfoEditDigitaleDaten::pmEditTaetigkeitSplittngLoeschenClick()
{
    const int i = aktuellesStueck();
    if (i < 0)
        return;
    TObjEvent stueck = m_stuecke[std::size_t(i)];
    if (zeileDialog(2, stueck) != 3)
        return;
    // Removing a piece shifts those behind it, so the row pointers are stale until the grid is
    // rebuilt.
    m_stuecke.erase(m_stuecke.begin() + i);
    // The grid keeps one data row, empty when no piece is left.
    zeigeAufteilung();
    bbSpeichern->setEnabled(true);
}

// Runs the same check as saving does, but stores nothing; the outcome shows in the log and as an
// error message.
void TfoEditDigitaleDaten::pmEditTaetigkeitSplittingPruefenClick()
{
    if (ShowUserMessage(TranslateText("Aufgeteilte Tätigkeiten prüfen ?"), mtConfirmation,
                        {mbYes, mbNo}) == mrYes)
        PruefeAufteilung();
}

// After a refusal mayClose has already ignored the event, so the base class must not see it and
// close the window anyway.
void TfoEditDigitaleDaten::closeEvent(QCloseEvent *event)
{
    if (!KorrekturFenster::mayClose(event, m_inputs.Aktion, *bbSpeichern))
        return;
    TfoAbsCustomSub::closeEvent(event);
}
