// Writes the reference pictures that the scan library ships (SAMPLE_B_10.bmp, SAMPLE_W_10.bmp,
// vorlage.bmp) into the folder given: discscan_makepictures src/libraries/discscan/resources
#include "discimage.h"
#include "discpictures.h"

#include <QDir>

#include <cstdio>

// Draws all three pictures before the first is written, then saves them in table order. The first
// failed save prints its error and ends the run, so files saved before it stay in the folder. Exit
// codes: 0 all written, 1 a save failed, 2 wrong argument count.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: discscan_makepictures <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const struct
    {
        const char *name;
        QImage picture;
    } pictures[] = {{"SAMPLE_B_10.bmp", DiscPictures::SampleB10()},
                    {"SAMPLE_W_10.bmp", DiscPictures::SampleW10()},
                    {"vorlage.bmp", DiscPictures::Vorlage()}};
    for (const auto &p : pictures) {
        QString error;
        if (!DiscImage::SaveGreyBmp(p.picture, dir.filePath(QString::fromLatin1(p.name)), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
