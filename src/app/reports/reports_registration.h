#pragma once

/**
 * Registers the report forms of the reports area (protocols, attestations, working-time check,
 * lists and file reports) by their print types. Called once by the program before the first
 * print; a second call changes nothing.
 */
void registerReports();
