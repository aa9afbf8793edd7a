/*
 * Keeps one table of factory pointers indexed by print type, which both forms of add fill and
 * factory reads.
 */
#include "reportregistry.h"

#include <array>

namespace {

std::array<ReportFactory, 256> &factories()
{
    // Created on the first call, so it exists however early a registration runs; every slot starts
    // null, meaning unregistered.
    static std::array<ReportFactory, 256> table{};
    return table;
}

} // namespace

namespace ReportRegistry {

bool add(DruckTyp typ, ReportFactory factory)
{
    ReportFactory &slot = factories()[std::size_t(typ)];
    if (slot && slot != factory)
        return false;
    slot = factory;
    return true;
}

void add(std::initializer_list<Form> forms)
{
    for (const Form &form : forms)
        add(form.typ, form.factory);
}

ReportFactory factory(DruckTyp typ)
{
    return factories()[std::size_t(typ)];
}

} // namespace ReportRegistry
