/*
 * Derives salary figures from one salary period (`TGehaltRec`): gross, taxes, social insurance,
 * net pay and employer cost. `withDerivedValues` fills the three stored derived fields, and it
 * does so in an order the later formulas depend on. The `...DueOn` functions sum over every period
 * whose validity range contains a date. Each sum runs in double and is narrowed to float wherever
 * a function returns float.
 */
#include "masterdata/salary_derivations.h"

namespace solvendix {

double monthlyGross(const TGehaltRec& p) {
    // Casting the first term to double makes the whole sum run in double.
    return static_cast<double>(p.Gehalt) + p.U_Geld + p.W_Geld + p.Overtime + p.VWL + p.Fahrtko + p.Sonst;
}

double employeeTaxes(const TGehaltRec& p) { return static_cast<double>(p.LSt) + p.SolZ + p.KiSt; }

// Unlike `employeeTaxes`, this also includes the lump-sum tax (Pausch_Steuer).
float monthlyPayrollTax(const TGehaltRec& p) { return static_cast<float>(employeeTaxes(p) + p.Pausch_Steuer); }

float monthlySocialContribution(const TGehaltRec& p) {
    return static_cast<float>(static_cast<double>(p.SozVers_AG) + p.SozVers_AN);
}

float employerSocialInsurance(const TGehaltRec& p) {
    return static_cast<float>(static_cast<double>(p.KV_AG) + p.RV_AG + p.AV_AG + p.PV_AG + p.U1 + p.U2);
}

float employeeSocialInsurance(const TGehaltRec& p) {
    return static_cast<float>(static_cast<double>(p.KV_AN) + p.RV_AN + p.AV_AN + p.PV_AN);
}

double netPay(const TGehaltRec& p) {
    // Reads the stored `SozVers_AN`, so the result is current only after `withDerivedValues` has
    // run for this period.
    return monthlyGross(p) - employeeTaxes(p) - p.Sachbez - p.Zahlanw - p.Nettoabz + p.Nettobez - p.SozVers_AN;
}

double vatInBenefitInKind(const TGehaltRec& p) {
    // The negated test also maps zero, negative values and NaN to 0.
    if (!(p.Sachbez > 0)) return 0;
    const double benefit = p.Sachbez;
    // A benefit of 119 at 19 % gives 119 - 119/119*100 = 19.
    return benefit - benefit / (static_cast<double>(p.USt) + 100) * 100;
}

float employerCost(const TGehaltRec& p) {
    // Each addition is narrowed back to float, so the order of the steps affects the rounding.
    float cost = static_cast<float>(monthlyGross(p) - p.Sachbez - p.Nettoabz + p.Nettobez);
    cost = static_cast<float>(static_cast<double>(cost) + p.Pausch_Steuer);
    cost = static_cast<float>(static_cast<double>(cost) + p.SozVers_AG);
    if (p.Sachbez > 0) cost = static_cast<float>(cost + vatInBenefitInKind(p));
    return cost;
}

TGehaltRec withDerivedValues(TGehaltRec period) {
    // Both social sums must be set before `employerCost`, because it reads `SozVers_AG`.
    period.SozVers_AG = employerSocialInsurance(period);
    period.SozVers_AN = employeeSocialInsurance(period);
    period.Kosten_AG = employerCost(period);
    return period;
}

// Both ends of the range are inclusive.
bool periodContains(const TGehaltRec& p, double date) { return p.Gueltig_von <= date && date <= p.Gueltig_bis; }

float netPayDueOn(std::span<const TGehaltRec> periods, double date) {
    float sum = 0;
    for (const TGehaltRec& p : periods)
        if (periodContains(p, date)) sum = static_cast<float>(sum + netPay(p));
    return sum;
}

float paymentInstructionsDueOn(std::span<const TGehaltRec> periods, double date) {
    float sum = 0;
    for (const TGehaltRec& p : periods)
        if (periodContains(p, date)) sum = static_cast<float>(static_cast<double>(sum) + p.Zahlanw);
    return sum;
}

}  // namespace solvendix
