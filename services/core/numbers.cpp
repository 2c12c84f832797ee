// Stored single-precision values and the checked operations that detect numeric errors.
#include <cmath>

#include "services/core/service_texts.h"
#include "services/screen.h"

namespace tvlab {

// Its texts are with the services' other texts (services/core/service_texts.cpp).
NumericError::NumericError(NumericFault fault) : std::runtime_error(numericFaultName(fault)), fault_(fault) {}

double ln(double x) {
    if (!(x > 0)) throw NumericError(NumericFault::LogOfNonPositive);
    return std::log(x);
}

double expOf(double x) {
    double r = std::exp(x);
    if (std::isinf(r)) throw NumericError(NumericFault::Overflow);
    return r;
}

double power(double base, double expo) {
    if (base == 0 && expo < 0) throw NumericError(NumericFault::DivisionByZero);
    if (base < 0 && expo != std::floor(expo)) throw NumericError(NumericFault::BadPowerOrRoot);
    double r = std::pow(base, expo);
    if (std::isinf(r)) throw NumericError(NumericFault::Overflow);
    if (std::isnan(r)) throw NumericError(NumericFault::BadPowerOrRoot);
    return r;
}

}  // namespace tvlab
