#pragma once
// The values derived from one salary period, in one place for the staff window,
// the payroll engine, the salary payment dates and the forecast. Every rule
// computes from the stored single values in double precision; the values a
// period stores are rounded to single precision where the stored record is.

#include <span>

#include "masterdata/staff_records.h"

namespace solvendix {

// "Brutto mtl.": Gehalt + U_Geld + W_Geld + Overtime + VWL + Fahrtko + Sonst.
double monthlyGross(const TGehaltRec& period);
// LSt + SolZ + KiSt.
double employeeTaxes(const TGehaltRec& period);
// "Steuern", the payroll tax of a month: employee taxes + Pausch_Steuer, held in
// single precision.
float monthlyPayrollTax(const TGehaltRec& period);
// SozVers_AG + SozVers_AN of the stored values, held in single precision.
float monthlySocialContribution(const TGehaltRec& period);

// The employer's social insurance: KV_AG + RV_AG + AV_AG + PV_AG + U1 + U2.
float employerSocialInsurance(const TGehaltRec& period);
// The employee's social insurance: KV_AN + RV_AN + AV_AN + PV_AN.
float employeeSocialInsurance(const TGehaltRec& period);

// "Netto": monthly gross − employee taxes − Sachbez − Zahlanw − Nettoabz +
// Nettobez − SozVers_AN (the stored total).
double netPay(const TGehaltRec& period);

// The VAT contained in the benefit in kind: Sachbez − Sachbez / (USt + 100) × 100,
// 0 without a benefit in kind.
double vatInBenefitInKind(const TGehaltRec& period);

// "mon. Kosten AG" from the input fields and the stored SozVers_AG, in the
// steps the record keeps: monthly gross − Sachbez − Nettoabz + Nettobez as a
// single, + Pausch_Steuer as a single, + SozVers_AG as a single, + the VAT in
// the benefit in kind as a single.
float employerCost(const TGehaltRec& period);

// The period with its three stored values (SozVers_AG, SozVers_AN, Kosten_AG)
// worked out from its input fields, as a save stores it.
TGehaltRec withDerivedValues(TGehaltRec period);

// Gueltig_von ≤ date ≤ Gueltig_bis, compared as stored (times of day included).
bool periodContains(const TGehaltRec& period, double date);

// The net pay due on a salary payment date: the net pay of every period that
// contains the date, summed in single precision in the order given. The salary
// payment dates window passes every period of the file and a whole day; the
// forecast passes the periods of the listed staff and the stored date.
float netPayDueOn(std::span<const TGehaltRec> periods, double date);
// The payment instructions (Zahlanw) of the same periods, summed alike.
float paymentInstructionsDueOn(std::span<const TGehaltRec> periods, double date);

}  // namespace solvendix
