/*
 * Imports rule sets and their parameters from the chosen file in the scope picked in a radio
 * group. A start checks the input, clears the old counts, runs ImportRuleSets and shows the new
 * counts before finishRun gets the error. Importiert stays true once any run of this window has
 * read its file.
 */
#include "fo_ImportVorschriften.h"

#include "C1060C.h"
#include "c0150c.h"
#include "exchange_panel.h"
#include "exchange_statistics.h"
#include "ruleset_exchange.h"
#include "settings_file.h"
#include "tu_hcomplib_text.h"
#include "tu_hlib.h"
#include "un_Fehlertexte.h"

#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoImportVorschriften::TfoImportVorschriften(const WindowSession &session, QWidget *parent,
                                             THvbConnection *connection)
    : ExchangeWindow(session, parent, connection, QStringLiteral("foImportVorschriften"),
                     TranslateText(QStringLiteral("DRO|VANA Import Vorschriften [02043]")),
                     TranslateText(QStringLiteral("Import starten")))
{
    // The name is appended directly, so ProgramDataDir must supply the trailing separator.
    Arbeitsordner = ProgramDataDir() + QStringLiteral("temp");
    rgUmfang = new THRadioGroup(paDaten);
    rgUmfang->setObjectName(QStringLiteral("rgUmfang"));
    rgUmfang->setTitle(TranslateText(QStringLiteral("Umfang")));
    // The position of an entry is its meaning: bbStartClick hands the index to ImportRuleSets as
    // the scope. 0 takes only new entries, 1 updates existing ones and 2 deletes them, so the
    // order must not change without the import.
    rgUmfang->SetItems({TranslateText(QStringLiteral("nur neue Vorschriften/Parameter")),
                        TranslateText(QStringLiteral(
                            "alle Vorschriften (vorhandene Vorschriften/Parameter aktualisieren)")),
                        TranslateText(QStringLiteral(
                            "alle Vorschriften (vorhandene Vorschriften/Parameter löschen)"))});
    // Starts with the scope that, by its label, takes in new entries only. FormShow does not set
    // it again, so a later choice remains.
    rgUmfang->SetItemIndex(0);
    Rechts()->addWidget(rgUmfang);
    gbStatistik = buildImportStatistics(paDaten, TranslateText(QStringLiteral("Vorschriften")),
                                        TranslateText(QStringLiteral("Parameter")), edStatistik);
    Rechts()->addWidget(gbStatistik);
    Rechts()->addStretch(1);
    connect(bbStart, &QPushButton::clicked, this, [this]() { bbStartClick(); });
}

TfoImportVorschriften::~TfoImportVorschriften() = default;

void TfoImportVorschriften::FormShow()
{
    TfoAbsCustomSub::FormShow();
    // Only an empty selection gets the current working directory; a folder already chosen stays.
    if (gbAuswahl->Verzeichnis().isEmpty())
        gbAuswahl->SetVerzeichnis(QDir::currentPath());
    checkRights(
        TranslateText(QStringLiteral("Keine Systemadministrator-Rechte, kein Import möglich")));
}

bool TfoImportVorschriften::PruefeEingaben()
{
    // The argument true asks for an existing file as well as the folder; the export windows pass
    // false.
    checkSelection(true);
    return KeineFehler();
}

void TfoImportVorschriften::LeereStatistik()
{
    // A null result stands for no run and empties the fields.
    showImportStatistics(edStatistik, nullptr);
}

void TfoImportVorschriften::SummiereStatistik(const TAZKImportErgebnis &ergebnis)
{
    showImportStatistics(edStatistik, &ergebnis);
}

void TfoImportVorschriften::sperren(bool gesperrt)
{
    ExchangeWindow::sperren(gesperrt);
    // Keeps the scope fixed while the window is locked.
    rgUmfang->setEnabled(!gesperrt);
}

void TfoImportVorschriften::bbStartClick()
{
    if (!PruefeEingaben())
        return;
    LeereStatistik();
    BeginneLauf(TranslateText(QStringLiteral("Vorschriften werden importiert. Bitte warten...")));

    // The call returns only when the import has ended, so the counts and the flag below belong to
    // this run.
    const TAZKImportErgebnis e =
        ImportRuleSets(m_connection, gbAuswahl->Datei(), rgUmfang->ItemIndex(), Arbeitsordner);
    SummiereStatistik(e);
    // Only ever raised: a failed second run must not hide from the caller that the first one
    // changed data.
    if (e.Importiert)
        Importiert = true;
    finishRun(e.Fehler);
}
