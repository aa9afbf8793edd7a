#pragma once

// The field names of the telematics service's job records, as they travel on the wire.

namespace upSvcTelematikTy {

inline constexpr char JobID[] = "JobID";
inline constexpr char JobMode[] = "JobMode";
inline constexpr char JobExecTime1[] = "JobExecTime1";
inline constexpr char JobExecTime2[] = "JobExecTime2";
inline constexpr char JobExecTime3[] = "JobExecTime3";
inline constexpr char JobExecTime4[] = "JobExecTime4";
inline constexpr char JobType[] = "JobType";
inline constexpr char State[] = "State";
inline constexpr char DL_Overview[] = "DL_Overview";
inline constexpr char DL_Activities[] = "DL_Activities";
inline constexpr char DL_ActivitiesFrom[] = "DL_ActivitiesFrom";
inline constexpr char DL_ActivitiesTo[] = "DL_ActivitiesTo";
inline constexpr char DL_EventsFaults[] = "DL_EventsFaults";
inline constexpr char DL_DetailedSpeed[] = "DL_DetailedSpeed";
inline constexpr char DL_TechnicalData[] = "DL_TechnicalData";
inline constexpr char DL_CardData[] = "DL_CardData";
inline constexpr char DL_SystemData[] = "DL_SystemData";
inline constexpr char DL_RemoteAuthorisation[] = "DL_RemoteAuthorisation";

} // namespace upSvcTelematikTy
