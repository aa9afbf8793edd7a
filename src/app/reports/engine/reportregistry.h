#pragma once

#include "printtype.h"
#include "qr_AbsBasis.h"

#include <initializer_list>

struct TDruckAuftrag;

/** Builds the report form of one print type from what the print window hands over. */
using ReportFactory = TqrAbsBasis::Ptr<TqrAbsBasis> (*)(const TDruckAuftrag &auftrag);

/**
 * The report forms by print type. Each area registers its forms in its own folder, through one
 * function that the program (and each test program's set-up) calls once before the first print;
 * the print window looks the type up here and knows no report form itself.
 */
namespace ReportRegistry {

/**
 * Registers the factory of a type. Registering the same factory again changes nothing; a type
 * that already has another factory keeps it, and the call gives false.
 */
bool add(DruckTyp typ, ReportFactory factory);
/** One line of an area's registration: a print type and the factory of its form. */
struct Form
{
    DruckTyp typ;
    ReportFactory factory;
};
/** add for each form in turn. */
void add(std::initializer_list<Form> forms);
/** The factory of a type; null when none is registered. */
ReportFactory factory(DruckTyp typ);

} // namespace ReportRegistry
