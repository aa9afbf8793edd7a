/*
 * Writes one properties row per splitter and reads it back by user, window name and splitter
 * object name, so a renamed splitter or window no longer finds its stored division.
 */
#include "sv_teilungen.h"

#include "fo_AbsBasis.h"
#include "propertiesdatei.h"

#include <QSplitter>

void saveDivisions(TfoAbsBasis &fenster, const QList<QSplitter *> &teilungen)
{
    if (fenster.RecSystemEinstellungen.SerialNo.isEmpty() || fenster.RecBenutzer.Benutzer.isEmpty())
        return;
    TObjPropertiesDatei *store = fenster.GetPropertiesDatei();
    for (const QSplitter *s : teilungen) {
        TRecProperties row;
        TObjPropertiesDatei::InitProperty(row);
        row.Benutzer = fenster.RecBenutzer.Benutzer;
        row.Formular = fenster.FormularName();
        row.Komponente = s->objectName();
        // The binary splitter state is kept as Base64 text, which loadDivisions decodes the same
        // way.
        row.VString = QString::fromLatin1(s->saveState().toBase64());
        store->WriteProperty(row);
    }
}

void loadDivisions(TfoAbsBasis &fenster, const QList<QSplitter *> &teilungen)
{
    // Without a user there is no key to read by.
    if (fenster.RecBenutzer.Benutzer.isEmpty())
        return;
    TObjPropertiesDatei *store = fenster.GetPropertiesDatei();
    for (QSplitter *s : teilungen)
        if (store->ReadProperty(QString(), fenster.RecBenutzer.Benutzer, s->objectName(),
                                fenster.FormularName()) &&
            !store->Rec.VString.isEmpty())
            s->restoreState(QByteArray::fromBase64(store->Rec.VString.toLatin1()));
}
