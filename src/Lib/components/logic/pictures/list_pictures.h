#pragma once

// Small pictures that lists show in their cells: the activities of a driver, the specific
// conditions, and the national flags of the print languages. All are drawn by this program
// (the activity and condition pictures are the time bar's own symbols, scaled down).

#include <QImage>
#include <QString>

/** Picture kinds of an activity cell. */
enum class ActivityPictureKind {
    Rest = 0,         ///< break or rest
    Availability = 1, ///< availability
    Work = 2,         ///< other work
    Driving = 3,      ///< driving
    Unknown = 4,      ///< unknown activity
    Manual = 5,       ///< entered by hand
};

/** Picture kinds of a specific-condition cell. */
enum class ConditionPictureKind {
    OutOfScopeBegin = 1,
    OutOfScopeEnd = 2,
    FerryTrain = 3,
};

/**
 * The activity picture of a list cell, 16 x 16 pixels; the same object for every call, so that
 * cells can point at it. An unknown kind gives the picture of an unknown activity.
 */
const QImage &ActivityPicture(ActivityPictureKind kind);

/** Picture kinds of what falls due in the appointment calendar. */
enum class DuePictureKind {
    VehicleUnitDownload = 0, ///< a vehicle unit with the arrow of a download
    CardDownload = 1,        ///< a card with the arrow of a download
    Card = 2,                ///< a card
};

/**
 * The picture of a due kind, 16 x 16, drawn by this program; the same object for every call. An
 * unknown kind gives the card.
 */
const QImage &DuePicture(DuePictureKind kind);

/** The condition picture of a list cell, 16 x 16; an unknown kind gives a null image. */
const QImage &ConditionPicture(int kind);

/**
 * The national flag of a country given by its ISO 3166-1 numeric code ("276" Germany, "348"
 * Hungary, "203" Czechia, "826" United Kingdom, "250" France, "792" Türkiye, "208" Denmark,
 * "528" the Netherlands, "616" Poland, "442" Luxembourg),
 * drawn to `size`. The empty code is German, the program's own language. Other codes give a
 * grey field with a border, so that the list keeps its alignment.
 */
QImage CountryFlag(const QString &code, const QSize &size = QSize(20, 13));
