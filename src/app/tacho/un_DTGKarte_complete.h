#pragma once

// Whether a loaded card holds the data a download of its type is made for.

class TObjDTGKarte;

/**
 * The loaded card holds the activity file of its type (EF Driver_Activity_Data of driver and
 * workshop cards, Controller_Activity_Data of control cards, Company_Activity_Data of company
 * cards; Annex IB, Appendix 2). A download cut short before it, or a repaired copy of one, has
 * no days to show or archive. Cards of other types count as holding theirs.
 */
bool HasActivityData(TObjDTGKarte &karte);
