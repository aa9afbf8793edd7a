// The driving-licence check columns of the cards: the card of a tag and the record of a check.

#include "tu_Karten.h"

#include "HvbMain.h"
#include "sql_dialect.h"

int tuKarten::FindFSSKRFID(int mandant, const QString &rfid, int &id, QString &fehlertext)
{
    id = -1;
    TableQuery a(*this, QStringLiteral("Select ID from KARTEN Where FSSKRFID = :FSSKRFID and "
                                       "(Mandant = :Mandant or PublicKarte = 1) Order By ID "));
    a.q.ParamByName(QStringLiteral("FSSKRFID")).SetAsString(rfid.left(20));
    a.q.ParamByName(QStringLiteral("Mandant")).SetAsInteger(mandant);
    if (!a.q.Open()) {
        fehlertext = a.q.LastErrorText();
        return -1;
    }
    if (a.q.Eof())
        return 0;
    id = GetFeldInteger(a.q, QStringLiteral("ID"));
    a.q.Next();
    if (!a.q.Eof()) {
        id = -1;
        return 2;
    }
    return 1;
}

bool tuKarten::setLicenceCheckSettings(int id, const QString &benutzer, double pruefzeit,
                                       const QString *rfid)
{
    return runInAutoTransaction([&] {
        const auto fehler = [this](const THvbQuery &q) {
            const bool gesperrt =
                GetConnection() && GetConnection()->dialect().isLockConflict(q.LastError());
            SetFehlercode(gesperrt ? TuFehler::Gesperrt : TuFehler::SQLFehler);
            SetFehlertext(q.LastErrorText());
        };
        TableQuery tage(*this, QStringLiteral("Select FSSKTage from KARTEN Where ID = :ID"));
        tage.q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        if (!tage.q.Open())
            return fehler(tage.q);
        if (tage.q.Eof()) {
            SetFehlercode(TuFehler::NichtVorhanden);
            SetFehlertext(QStringLiteral("Karte %1 nicht vorhanden").arg(id));
            return;
        }
        const int tageBisKontrolle = GetFeldInteger(tage.q, QStringLiteral("FSSKTage"));
        tage.q.Close();
        TableQuery u(*this, QStringLiteral("Update KARTEN set FSSKLtzDatum = :Datum, "
                                           "FSSKLtzBenutzer = :Benutzer, %1FSSKDatum = :Faellig "
                                           "Where ID = :ID")
                                .arg(rfid ? QStringLiteral("FSSKRFID = :RFID, ") : QString()));
        u.q.ParamByName(QStringLiteral("Datum")).SetAsDateTime(pruefzeit);
        u.q.ParamByName(QStringLiteral("Benutzer")).SetAsString(ParamString(benutzer, 8));
        u.q.ParamByName(QStringLiteral("Faellig")).SetAsDateTime(pruefzeit + tageBisKontrolle);
        if (rfid)
            u.q.ParamByName(QStringLiteral("RFID")).SetAsString(ParamString(*rfid, 20));
        u.q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        if (!u.q.ExecSQL())
            return fehler(u.q);
    });
}
