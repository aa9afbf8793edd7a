/*
 * Reads an archived download into one TObjDTCO that is created on first use and then reused, so
 * each Load replaces the data that Dtco() handed out before.
 */
#include "archived_download.h"

#include "HvbMain.h"
#include "un_ArchivHilfen.h"
#include "un_DTCO.h"

// Defined here because the header only forward-declares TObjDTCO, and unique_ptr needs the full
// type to delete it.
ArchivedDownload::ArchivedDownload() = default;
ArchivedDownload::~ArchivedDownload() = default;

TObjDTCO &ArchivedDownload::Dtco()
{
    if (!m_dtco) {
        m_dtco = std::make_unique<TObjDTCO>();
        m_dtco->SetSignaturPruefung(false);
    }
    return *m_dtco;
}

bool ArchivedDownload::Load(THvbConnection *connection, int archivID, const QString &pfad,
                            int archivmodus)
{
    TObjDTCO &dtco = Dtco();
    dtco.Clear();
    bool ok = false;
    if (archivmodus == 1 || archivmodus == 2) {
        THvbQuery blob;
        blob.SetConnection(connection);
        blob.SetSQL(QStringLiteral("Select DTCODatei from ARCHIVDATEIEN where ID = :ID"));
        blob.ParamByName(QStringLiteral("ID")).SetAsInteger(archivID);
        // A missing row or an empty blob leaves ok false, and the lists are then not built.
        if (blob.Open() && !blob.Eof()) {
            const QByteArray inhalt = GetDTCODateiStream(blob);
            if (!inhalt.isEmpty())
                ok = dtco.LoadFromBytes(inhalt);
        }
    } else {
        ok = dtco.LoadFromFile(pfad);
    }
    if (ok)
        dtco.BuildLists(1);
    return ok;
}
