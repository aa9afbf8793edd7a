// libFuzzer target of digital data shown as chart discs: bytes that the vehicle-unit or the card
// loader accepts become the disc of every day they hold (at most 60), through both the loaded
// objects and the file route. Nothing may crash, hang or over-read, and every disc keeps its
// activities inside its day.

#include "HvbMain.h"
#include "fo_DM_tables.h"
#include "un_DTCO.h"
#include "un_DTGKarte.h"
#include "un_SchaublattDetailansicht.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *g_dir = nullptr;
THvbConnection *g_db = nullptr;

void Pruefe(const TObjSchaublatt *sb, double tag)
{
    if (!sb)
        return;
    for (const auto &[schluessel, t] : sb->GetTaetigkeiten())
        if (t->Rec.Beginn < tag || t->Rec.Ende > tag + 1)
            std::abort();
}

template <typename Tage> void JedenTag(double von, double bis, Tage &&tag)
{
    if (!(von > 0) || !(bis >= von) || bis > 1e6)
        return;
    const double erster = std::floor(von);
    for (int i = 0; i < 60 && erster + i <= bis; ++i)
        tag(erster + i);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // The registrations of the card's vehicles are looked up in a vehicle table.
    g_dir = new QTemporaryDir;
    g_db = new THvbConnection;
    g_db->SetDatabase(g_dir->filePath(QStringLiteral("fuzz.sqlite")));
    g_db->CreateDatabase();
    g_db->Connect();
    g_db->SetDatabaseName(QStringLiteral("dbHVABS"));
    THvbQuery q;
    q.SetConnection(g_db);
    q.SetSQL(findTable(QStringLiteral("FAHRZEUGE"))->CreateSQL);
    q.ExecSQL();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString datei = g_dir->filePath(QStringLiteral("eingabe.DDD"));
    bool geschrieben = false;
    const auto schreibe = [&] {
        if (geschrieben)
            return;
        QFile f(datei);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        geschrieben = true;
    };

    TObjDTCO dtco(std::make_unique<TDTCOSignatures>(TSignatureKeys::Defaults(),
                                                    QStringLiteral("/nonexistent")));
    dtco.SetSignaturPruefung(false);
    if (dtco.LoadFromBytes(bytes)) {
        dtco.BuildLists(0);
        bool ersterTag = true;
        JedenTag(dtco.DatenVon, dtco.DatenBis, [&](double tag) {
            Pruefe(GetSchaublattAusFEDatei(dtco, 0, tag).get(), tag);
            if (ersterTag) {
                schreibe();
                Pruefe(GetDTGDateiAsSchaublatt({8, datei, tag}, 1, false, nullptr, g_db).get(),
                       tag);
                ersterTag = false;
            }
        });
    }

    TObjDTGKarte karte;
    karte.SetSignaturPruefung(false);
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    if (karte.LoadFromStream(puffer, false)) {
        karte.VervollstaendigeTaetigkeiten(false);
        bool ersterTag = true;
        JedenTag(karte.ErsteZeit(), karte.LetzteZeit(), [&](double tag) {
            Pruefe(GetSchaublattAusKartendatei(karte, 0, true, tag, g_db).get(), tag);
            if (ersterTag) {
                schreibe();
                Pruefe(GetDTGDateiAsSchaublatt({4, datei, tag}, 1, false, nullptr, g_db).get(),
                       tag);
                ersterTag = false;
            }
        });
    }
    return 0;
}
