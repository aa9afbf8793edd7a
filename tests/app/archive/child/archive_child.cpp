// Archives one card download file into a given database and stops in the step named on the
// command line: it writes "STEP <n>" to standard output and waits there to be killed.
//
// archive_child <kind> <database> <server> <port> <user> <password> <ini> <file> <step> <mode>
//               [<file> ...]
//
// With more than one file they are archived in one archive group: the step is then the one of
// the second file, or BeforeCommit to stop once every file is pending and nothing committed.

#include "archive_group.h"
#include "db_params.h"
#include "tu_Benutzer.h"
#include "tu_Mandant.h"
#include "un_DTGDaten.h"
#include "un_DTGKarte.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 11) {
        std::fprintf(stderr, "usage: archive_child kind database server port user password ini "
                             "file step mode\n");
        return 2;
    }
    SetIniFileName(a.at(7));
    THvbConnection c;
    c.SetDatabaseTyp(std::uint8_t(a.at(1).toInt()));
    c.SetDatabase(a.at(2));
    c.SetServer(a.at(3));
    c.SetPort(a.at(4).toInt());
    c.SetUsername(a.at(5));
    c.SetPassword(a.at(6));
    if (!c.Connect()) {
        std::fprintf(stderr, "connect: %s\n", qPrintable(c.LastErrorText()));
        return 3;
    }
    c.SetDatabaseName(QStringLiteral("dbHVABS"));
    tuMandant mandant(&c);
    mandant.LeseMandant(1);
    tuBenutzer benutzer(&c);
    benutzer.Rec.Benutzer = QStringLiteral("CHILD");

    constexpr int BeforeCommit = 100;
    const QStringList dateien = a.mid(8, 1) + a.mid(11);
    const bool gruppiert = dateien.size() > 1;
    ArchiveGroup gruppe(&c);
    TDTGDaten h(&c);
    h.Benutzer = &benutzer;
    h.Mandant = &mandant;
    h.Archivierungsmodus = a.at(10).toInt();
    h.Group = gruppiert ? &gruppe : nullptr;
    const int halt = a.at(9).toInt();
    const auto anhalten = [halt] {
        std::printf("STEP %d\n", halt);
        std::fflush(stdout);
        for (;;)
            QThread::sleep(60);
    };
    int gesehen = 0;
    h.OnSchritt = [&](TArchivSchritt schritt) {
        if (int(schritt) != halt)
            return;
        if (!gruppiert || ++gesehen == 2)
            anhalten();
    };
    ArchiveResult r = ArchiveResult::Failed;
    for (const QString &datei : dateien) {
        h.Clear();
        h.Karte->SetSignaturPruefung(false);
        if (!h.Karte->LoadFromFile(datei, false))
            return 4;
        h.StatusFK.Geladen = true;
        h.StatusFK.Herkunft = 4;
        h.StatusFK.Importdatei.Importdateiname = QFileInfo(datei).fileName();
        h.StatusFK.Importdatei.Importdateipfad = QFileInfo(datei).path();
        r = h.Archiviere();
        if (r != (gruppiert ? ArchiveResult::Pending : ArchiveResult::Archived))
            break;
    }
    if (gruppiert && r == ArchiveResult::Pending) {
        if (halt == BeforeCommit)
            anhalten();
        r = gruppe.commit() ? ArchiveResult::Archived : ArchiveResult::Failed;
    }
    std::printf("DONE %d\n", ToInt(r));
    return r == ArchiveResult::Archived ? 0 : 1;
}
