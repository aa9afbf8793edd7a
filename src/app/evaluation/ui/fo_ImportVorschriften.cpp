/*
 * Builds and runs the window that imports rule sets and their parameters from an XML file in one
 * of three scopes. FormShow presets the folder and ties the start button to the user's level,
 * while PruefeEingaben guards each run by checking folder and file. The run happens inside the
 * button's click handler: controls are locked, ImportRuleSets gets the file and the index of the
 * chosen scope, and its result then fills statistics, error list and status line.
 */
#include "fo_ImportVorschriften.h"

#include "C1060C.h"
#include "c0150c.h"
#include "evaluation_ui_common.h"
#include "exchange_panel.h"
#include "exchange_statistics.h"
#include "ruleset_exchange.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportVorschriften::TfoImportVorschriften(QWidget *parent, THvbConnection *connection)
    : TfoAbsCustomSub(parent), m_connection(DatenVerbindung(connection))
{
    setObjectName(QStringLiteral("foImportVorschriften"));
    setWindowTitle(TranslateText(QStringLiteral("DRO|VANA Import Vorschriften [02043]")));
    // Passed to ImportRuleSets on each run; as a public field it can be pointed elsewhere between
    // construction and the start.
    Arbeitsordner = AddBackslash(GetProgramDir()) + QStringLiteral("temp");
    // The cast gives null when the existing layout is not a box layout, so the base window must
    // supply a box layout or none.
    auto *daten = paDaten->layout() ? qobject_cast<QBoxLayout *>(paDaten->layout())
                                    : new QVBoxLayout(paDaten);
    auto *oben = new QHBoxLayout;
    gbAuswahl = new ExchangeFileChooser(QStringLiteral("*.xml"), paDaten);
    oben->addWidget(gbAuswahl, 1);
    auto *rechts = new QVBoxLayout;
    rgUmfang = new THRadioGroup(paDaten);
    rgUmfang->setObjectName(QStringLiteral("rgUmfang"));
    rgUmfang->setTitle(TranslateText(QStringLiteral("Umfang")));
    // The position of an entry is its meaning: bbStartClick hands the index on as it is, 0 for new
    // ones only, 1 for updating and 2 for deleting existing ones. Reordering or inserting entries
    // would change what an import does.
    rgUmfang->SetItems({TranslateText(QStringLiteral("nur neue Vorschriften/Parameter")),
                        TranslateText(QStringLiteral(
                            "alle Vorschriften (vorhandene Vorschriften/Parameter aktualisieren)")),
                        TranslateText(QStringLiteral(
                            "alle Vorschriften (vorhandene Vorschriften/Parameter löschen)"))});
    // Preselects the scope that leaves existing rule sets alone, so deleting takes a deliberate
    // choice.
    rgUmfang->SetItemIndex(0);
    rechts->addWidget(rgUmfang);
    gbStatistik = BaueImportStatistik(paDaten, TranslateText(QStringLiteral("Vorschriften")),
                                      TranslateText(QStringLiteral("Parameter")), edStatistik);
    rechts->addWidget(gbStatistik);
    rechts->addStretch(1);
    oben->addLayout(rechts, 1);
    daten->addLayout(oben, 1);
    paStatus = new QLabel(paDaten);
    paStatus->setObjectName(QStringLiteral("paStatus"));
    paStatus->setMinimumHeight(22);
    pbFortschritt = new QProgressBar(paDaten);
    pbFortschritt->setObjectName(QStringLiteral("pbFortschritt"));
    daten->addWidget(paStatus);
    daten->addWidget(pbFortschritt);

    bbStart = new QPushButton(TranslateText(QStringLiteral("Import starten")), SpeedPanel);
    bbStart->setObjectName(QStringLiteral("bbStart"));
    if (auto *bar = qobject_cast<QBoxLayout *>(SpeedPanel->layout()))
        bar->insertWidget(0, bbStart);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
    SetStatus(0, QString());
}

TfoImportVorschriften::~TfoImportVorschriften() = default;

void TfoImportVorschriften::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // The working directory is just a starting point; a folder chosen earlier stays when the
    // window is shown again.
    if (gbAuswahl->Verzeichnis().isEmpty())
        gbAuswahl->SetVerzeichnis(QDir::currentPath());
    // The limit is inclusive for administrators: 9000 passes, 8999 sees the message and a disabled
    // start button.
    if (RecBenutzer.Stufe < 9000) {
        bbStart->setEnabled(false);
        const QString text =
            TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Import möglich"));
        SetStatus(2, text);
        AddFehler(text);
    } else {
        bbStart->setEnabled(true);
        ClearFehler();
        SetStatus(0, QString());
    }
}

bool TfoImportVorschriften::PruefeEingaben()
{
    ClearFehler();
    const QString ordner = gbAuswahl->Verzeichnis();
    // One cause gives one message: without a folder the file is not examined. isFile also refuses
    // a directory that carries a matching name.
    if (ordner.isEmpty() || !QDir(ordner).exists())
        AddFehler(MessageText(341), gbAuswahl->edVerzeichnis);
    else if (gbAuswahl->Datei().isEmpty() || !QFileInfo(gbAuswahl->Datei()).isFile())
        AddFehler(MessageText(342), gbAuswahl->flbDateien);
    return KeineFehler();
}

void TfoImportVorschriften::SetStatus(int art, const QString &text)
{
    SetzeStatusPanel(paStatus, TStatusArt(art), text);
}

void TfoImportVorschriften::LeereStatistik()
{
    ZeigeImportStatistik(edStatistik, nullptr);
}

void TfoImportVorschriften::SummiereStatistik(const TAZKImportErgebnis &ergebnis)
{
    ZeigeImportStatistik(edStatistik, &ergebnis);
}

// Start is locked against a second run and close against losing the window, since events are still
// processed once after the lock is set.
void TfoImportVorschriften::sperren(bool gesperrt)
{
    bbStart->setEnabled(!gesperrt);
    bbClose->setEnabled(!gesperrt);
    gbAuswahl->setEnabled(!gesperrt);
    rgUmfang->setEnabled(!gesperrt);
}

void TfoImportVorschriften::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    // Comes after the check, so the early return leaves no wait cursor behind; the restore at the
    // end pairs with it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LeereStatistik();
    pbFortschritt->setRange(0, 0);
    SetStatus(1, TranslateText(QStringLiteral("Vorschriften werden importiert. Bitte warten...")));
    // The lock must be on before processEvents, which delivers waiting clicks as well as the
    // repaint of the busy bar.
    sperren(true);
    QApplication::processEvents();

    // The handler waits here until the import returns, so the display changes made above have to
    // be painted by now.
    const TAZKImportErgebnis e =
        ImportRuleSets(m_connection, gbAuswahl->Datei(), rgUmfang->ItemIndex(), Arbeitsordner);
    SummiereStatistik(e);
    // The flag is raised but not lowered here, so one successful run among several is enough.
    if (e.Importiert)
        Importiert = true;
    pbFortschritt->setRange(0, 1);
    pbFortschritt->setValue(1);
    sperren(false);
    // Clears the "please wait" text first; a run without errors ends with an empty line, one with
    // errors overwrites it with the last message.
    SetStatus(0, QString());
    for (const TAZKMeldung &m : e.Fehler)
        AddFehler(m.Text);
    if (!e.Fehler.isEmpty())
        SetStatus(2, e.Fehler.constLast().Text);
    QApplication::restoreOverrideCursor();
}
