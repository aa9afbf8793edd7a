#include "res_sound.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

extern "C" {

__attribute__((visibility("default"))) int drovanaSoundInterface()
{
    return kSoundInterface;
}

__attribute__((visibility("default"))) void drovanaPlaySound(const QString &path)
{
    // One player for the program, owned by the application; it plays once the file is loaded.
    static QPointer<QSoundEffect> player;
    if (!player)
        player = new QSoundEffect(QCoreApplication::instance());
    player->stop();
    player->setSource(QUrl::fromLocalFile(path));
    player->play();
}
}
